#pragma once
// A console key event turned into the PC key it stands for. Windows reports the PC's own scan
// codes, so no escape sequence is decoded: the key's code with Shift, Ctrl or Alt comes from the
// keyboard services' table, and a character from code page 437. Pure: the event's fields in,
// the key out.

#include <cstdint>
#include <optional>

#include "platform/keyboard.hpp"

namespace kc {

// The fields of a KEY_EVENT_RECORD.
struct KeyEvent {
  bool down = true;
  uint16_t virtual_key = 0;
  uint16_t scan = 0;
  char16_t ch = 0;       // the UTF-16 unit typed, 0 when none
  uint32_t control = 0;  // dwControlKeyState
};

// The key, or nothing for an event that types none (a key released, Shift alone, the second
// half of a surrogate pair).
std::optional<Key> KeyOfEvent(const KeyEvent& event);

}  // namespace kc
