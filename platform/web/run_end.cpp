#include "platform/run_end.hpp"

#include <cstdlib>

// The page has no signals: nothing asks for an end, and an interruption ends the run with the
// status a shell gives a program stopped by Ctrl+C.
namespace kc {
namespace {

constexpr int kInterrupted = 130;

}  // namespace

void InstallEndHandlers() {}

int InterruptionEnd() {
  return kInterrupted;
}

int LostConsoleEnd() {
  return kInterrupted;
}

void EndProcessBy(int) {
  std::abort();
}

}  // namespace kc
