#pragma once
// Signals as the run sees them: the handlers only record; the run acts at safe points.

#include <poll.h>

#include <csignal>

namespace kc {

// Every terminating signal recorded (unless the caller left it ignored), SIGPIPE and SIGXFSZ
// ignored, SIGCONT recorded, and the terminal put back on a crash.
void InstallSignalHandlers();
// The terminating signal that has arrived, or 0.
int PendingSignal();
// Whether SIGCONT arrived since the last call: raw mode and the screen must be put back.
bool TakeContinued();

// How a wait for input ended.
enum class WaitEnd { kReadable, kTimedOut, kSignal, kGone };
// Waits until `fd` has a byte to read, at most timeout_ms (-1: no limit). A recorded signal
// (a terminating one, SIGCONT) ends the wait, also one that came just before it: the flags are
// looked at with those signals held, and ppoll lets them in only while it waits. A test may put
// its own step in front of the ppoll call.
using PollCall = int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*);
WaitEnd WaitToRead(int fd, int timeout_ms, PollCall poll = ppoll);
// Ends the process with the signal's default action.
[[noreturn]] void RaiseDefault(int signal);

}  // namespace kc
