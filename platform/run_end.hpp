#pragma once
// An end of the run asked from outside the program: a terminating signal on Linux, a console
// close, logoff or shutdown on Windows. The platform records it; the run acts on it at its safe
// points and, once everything is put back, ends the process as it was asked to end.
//
// An end is the platform's own nonzero number (a signal number on Linux); 0 is none.
// System::PendingEnd tells the end asked so far.

namespace kc {

// Takes the asked ends from here on, before the run starts.
void InstallEndHandlers();
// How the process ends after an interruption (the break at a prompt): as a program stopped by
// Ctrl+C ends, so that a calling shell or script stops too.
int InterruptionEnd();
// How the run ends when the keyboard is gone with no end asked (the terminal hung up).
int LostConsoleEnd();
// Ends the process by `end`, the end-of-run steps all done.
[[noreturn]] void EndProcessBy(int end);

}  // namespace kc
