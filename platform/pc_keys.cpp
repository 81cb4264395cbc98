/*
 * Turns a make code and the modifiers held into the character and scan code of a Key. FindKeyCodes
 * finds the table row of a make code, and KeyWith picks one column of that row. AltCharacterKey
 * searches no table: it works mostly from the make code itself, and only Tab's named row serves
 * both ways.
 */
#include "platform/pc_keys.hpp"

namespace kc {
namespace {

constexpr KeyCodes kTabCodes{pc_key::kTab, 0x0F, 0x0F, 0x94, 0xA5, false};

// F11 and F12 are the rows whose plain code is not their make code: F11 is found by 0x57 and gives
// 0x85.
constexpr KeyCodes kKeyCodes[] = {
    kTabCodes,
    {pc_key::kF1, 0x3B, 0x54, 0x5E, 0x68, false},
    {pc_key::kF2, 0x3C, 0x55, 0x5F, 0x69, false},
    {pc_key::kF3, 0x3D, 0x56, 0x60, 0x6A, false},
    {pc_key::kF4, 0x3E, 0x57, 0x61, 0x6B, false},
    {pc_key::kF5, 0x3F, 0x58, 0x62, 0x6C, false},
    {pc_key::kF6, 0x40, 0x59, 0x63, 0x6D, false},
    {pc_key::kF7, 0x41, 0x5A, 0x64, 0x6E, false},
    {pc_key::kF8, 0x42, 0x5B, 0x65, 0x6F, false},
    {pc_key::kF9, 0x43, 0x5C, 0x66, 0x70, false},
    {pc_key::kF10, 0x44, 0x5D, 0x67, 0x71, false},
    {pc_key::kHome, 0x47, 0x47, 0x77, 0x97, true},
    {pc_key::kUp, 0x48, 0x48, 0x8D, 0x98, true},
    {pc_key::kPageUp, 0x49, 0x49, 0x84, 0x99, true},
    {pc_key::kLeft, 0x4B, 0x4B, 0x73, 0x9B, true},
    {pc_key::kKeypad5, 0x4C, 0x4C, 0x8F, 0x00, true},
    {pc_key::kRight, 0x4D, 0x4D, 0x74, 0x9D, true},
    {pc_key::kEnd, 0x4F, 0x4F, 0x75, 0x9F, true},
    {pc_key::kDown, 0x50, 0x50, 0x91, 0xA0, true},
    {pc_key::kPageDown, 0x51, 0x51, 0x76, 0xA1, true},
    {pc_key::kInsert, 0x52, 0x52, 0x92, 0xA2, true},
    {pc_key::kDelete, 0x53, 0x53, 0x93, 0xA3, true},
    {pc_key::kF11, 0x85, 0x87, 0x89, 0x8B, false},
    {pc_key::kF12, 0x86, 0x88, 0x8A, 0x8C, false},
};

constexpr uint8_t kSpaceBar = 0x39;

}  // namespace

const KeyCodes* FindKeyCodes(uint8_t make) {
  for (const KeyCodes& key : kKeyCodes) {
    if (key.make == make) return &key;
  }
  return nullptr;
}

Key KeyWith(const KeyCodes& key, Modifiers mods, bool separate) {
  // Ctrl with the separate Home gives {0xE0, 0x77}, with the keypad's Home {0, 0x77}.
  const uint8_t ch = key.cursor && separate ? 0xE0 : 0;
  if (mods.alt) return {0, key.alt};
  if (mods.ctrl) return {ch, key.ctrl};
  if (mods.shift) return {ch, key.shift};
  return {ch, key.plain};
}

// Make 0x02 gives scan code 0x78 and 0x0D gives 0x83; a letter's key keeps its make code, so 0x1E
// gives {0, 0x1E}.
Key AltCharacterKey(uint8_t make, char32_t typed) {
  if (typed == ' ') return {' ', kSpaceBar};
  // The digit row, minus and equals have Alt codes of their own.
  if (make >= 0x02 && make <= 0x0D) return {0, static_cast<uint8_t>(make + 0x76)};
  if (make == pc_key::kTab) return {0, kTabCodes.alt};
  return {0, make};
}

}  // namespace kc
