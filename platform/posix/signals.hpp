#pragma once
// Signals as the run sees them: the handlers only record; the run acts at safe points.

#include <csignal>

namespace kc {

// Every terminating signal recorded (unless the caller left it ignored), SIGPIPE and SIGXFSZ
// ignored, SIGCONT recorded, and the terminal put back on a crash.
void InstallSignalHandlers();
// The terminating signal that has arrived, or 0.
int PendingSignal();
// Whether SIGCONT arrived since the last call: raw mode and the screen must be put back.
bool TakeContinued();
// Ends the process with the signal's default action.
[[noreturn]] void RaiseDefault(int signal);

}  // namespace kc
