#pragma once
// The PC's keys that type no character, and the codes they give alone and with Shift, Ctrl or
// Alt, as the enhanced keyboard services give them; then Alt with a key that types one. Both
// keyboards, the terminal's and the Windows console's, find their keys here by make code.

#include <cstdint>

#include "platform/keyboard.hpp"

namespace kc {

// Make codes. Tab types a character, but with Shift, Ctrl and Alt it gives codes as these do.
namespace pc_key {
inline constexpr uint8_t kTab = 0x0F;
inline constexpr uint8_t kF1 = 0x3B;
inline constexpr uint8_t kF2 = 0x3C;
inline constexpr uint8_t kF3 = 0x3D;
inline constexpr uint8_t kF4 = 0x3E;
inline constexpr uint8_t kF5 = 0x3F;
inline constexpr uint8_t kF6 = 0x40;
inline constexpr uint8_t kF7 = 0x41;
inline constexpr uint8_t kF8 = 0x42;
inline constexpr uint8_t kF9 = 0x43;
inline constexpr uint8_t kF10 = 0x44;
inline constexpr uint8_t kHome = 0x47;
inline constexpr uint8_t kUp = 0x48;
inline constexpr uint8_t kPageUp = 0x49;
inline constexpr uint8_t kLeft = 0x4B;
inline constexpr uint8_t kKeypad5 = 0x4C;
inline constexpr uint8_t kRight = 0x4D;
inline constexpr uint8_t kEnd = 0x4F;
inline constexpr uint8_t kDown = 0x50;
inline constexpr uint8_t kPageDown = 0x51;
inline constexpr uint8_t kInsert = 0x52;
inline constexpr uint8_t kDelete = 0x53;
inline constexpr uint8_t kF11 = 0x57;
inline constexpr uint8_t kF12 = 0x58;
}  // namespace pc_key

// A key's codes alone and with each modifier. `alt` is 0 for a key with no Alt code. The cursor
// keys exist twice: on the keypad, and separate from it.
struct KeyCodes {
  uint8_t make;
  uint8_t plain;
  uint8_t shift;
  uint8_t ctrl;
  uint8_t alt;
  bool cursor;
};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// Nothing for a make code not in the table.
const KeyCodes* FindKeyCodes(uint8_t make);

// Alt counts over Ctrl, Ctrl over Shift. `separate`: a cursor key was pressed away from the
// keypad; it then gives 0xE0 as its character code, except with Alt.
Key KeyWith(const KeyCodes& key, Modifiers mods, bool separate);

// Alt with the key of make code `make`, which types `typed` without Alt.
Key AltCharacterKey(uint8_t make, char32_t typed);

}  // namespace kc
