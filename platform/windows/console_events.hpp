#pragma once
// The console's control events as the run sees them. Close, logoff and shutdown (and a Ctrl+C
// sent by another program) ask the run to end: the handler records the event and holds Windows
// off until the run, at its next safe point, has ended the process in order. Ctrl+Break is the
// PC's break key: it waits for the keyboard as a key does.

#include <csignal>

namespace kc {

void InstallConsoleEventHandler();
// Where the asked end is recorded (the event's number plus 1); 0 while none is.
const volatile std::sig_atomic_t& PendingEventFlag();
// Whether Ctrl+Break was pressed since the last call.
bool TakeBreak();
bool BreakWaiting();
void DiscardBreak();

}  // namespace kc
