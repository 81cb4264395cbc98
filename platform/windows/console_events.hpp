#pragma once
// The console's control events as the run sees them. Close, logoff and shutdown ask the run to
// end: the handler records the event and holds Windows off until the run, at its next safe
// point, has ended the process in order. Ctrl+Break is the PC's break key, and Ctrl+C a key as
// well while the console's keyboard is read (Wine delivers a typed Ctrl+C as the event, whatever
// the console's mode): each waits for the keyboard as a typed key does. Without the console's
// keyboard, Ctrl+C (sent by another program) asks the run to end, as SIGINT does on Linux.

#include <csignal>
#include <optional>

#include "platform/keyboard.hpp"

namespace kc {

void InstallConsoleEventHandler();
// Where the asked end is recorded (the event's number plus 1); 0 while none is.
const volatile std::sig_atomic_t& PendingEventFlag();
// From here on Ctrl+C is a key.
void TakeCtrlCAsKey();
// The key an event gave since the last call, if any.
std::optional<Key> TakeEventKey();
void DiscardEventKeys();

}  // namespace kc
