#include "platform/run_end.hpp"

#include <windows.h>

#include "platform/windows/console_events.hpp"

namespace kc {
namespace {

// Any nonzero number not taken by an event (events are 1 to 7).
constexpr int kInterruption = 100;
constexpr int kLostConsole = 101;

}  // namespace

void InstallEndHandlers() {
  InstallConsoleEventHandler();
}

int InterruptionEnd() {
  return kInterruption;
}

int LostConsoleEnd() {
  return kLostConsole;
}

// Every end is the one a Windows program stopped by Ctrl+C or by its console's closing gives.
void EndProcessBy(int) {
  ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace kc
