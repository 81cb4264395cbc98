#include "platform/run_end.hpp"

#include <signal.h>

#include "platform/posix/signals.hpp"

// On Linux an end is a signal: the one that arrived, SIGINT after an interruption, SIGHUP when
// the terminal is gone. The process ends by it with its default action.
namespace kc {

void InstallEndHandlers() {
  InstallSignalHandlers();
}

int InterruptionEnd() {
  return SIGINT;
}

int LostConsoleEnd() {
  return SIGHUP;
}

void EndProcessBy(int end) {
  RaiseDefault(end);
}

}  // namespace kc
