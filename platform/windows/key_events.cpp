#include "platform/windows/key_events.hpp"

#include <array>

#include "platform/code_page.hpp"
#include "platform/terminal/key_decoder.hpp"

namespace kc {
namespace {

// dwControlKeyState bits.
constexpr uint32_t kRightAlt = 0x0001;
constexpr uint32_t kLeftAlt = 0x0002;
constexpr uint32_t kRightCtrl = 0x0004;
constexpr uint32_t kLeftCtrl = 0x0008;
constexpr uint32_t kShift = 0x0010;
constexpr uint32_t kEnhanced = 0x0100;

// Virtual keys with a meaning of their own here.
constexpr uint16_t kVkCancel = 0x03;  // Ctrl+Break
constexpr uint16_t kVkTab = 0x09;
constexpr uint16_t kVkMenu = 0x12;  // Alt
constexpr uint16_t kVkTwo = '2';

// Keys whose character a console may leave out of the event (Wine's does for Esc).
struct ImpliedCharacter {
  uint16_t virtual_key;
  char16_t ch;
};
constexpr ImpliedCharacter kImpliedCharacters[] = {{0x08, 8}, {0x09, 9}, {0x0D, 13}, {0x1B, 27}};

// Keys that only change others: Shift, Ctrl, Alt, the locks, the Windows keys.
constexpr std::array<uint16_t, 16> kModifierKeys = {0x10, 0x11, 0x12, 0x14, 0x90, 0x91, 0x5B, 0x5C,
                                                    0x5D, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x13};

// A key without a character: its scan codes alone and with Shift, Ctrl and Alt, as the enhanced
// keyboard services give them; the cursor keys carry 0xE0 as their character when they are the
// separate ones.
struct NamedKey {
  uint8_t scan;
  uint8_t plain;
  uint8_t shift;
  uint8_t ctrl;
  uint8_t alt;
  bool cursor;
};

constexpr NamedKey kNamedKeys[] = {
    {0x3B, 0x3B, 0x54, 0x5E, 0x68, false}, {0x3C, 0x3C, 0x55, 0x5F, 0x69, false},  // F1 F2
    {0x3D, 0x3D, 0x56, 0x60, 0x6A, false}, {0x3E, 0x3E, 0x57, 0x61, 0x6B, false},  // F3 F4
    {0x3F, 0x3F, 0x58, 0x62, 0x6C, false}, {0x40, 0x40, 0x59, 0x63, 0x6D, false},  // F5 F6
    {0x41, 0x41, 0x5A, 0x64, 0x6E, false}, {0x42, 0x42, 0x5B, 0x65, 0x6F, false},  // F7 F8
    {0x43, 0x43, 0x5C, 0x66, 0x70, false}, {0x44, 0x44, 0x5D, 0x67, 0x71, false},  // F9 F10
    {0x57, 0x85, 0x87, 0x89, 0x8B, false}, {0x58, 0x86, 0x88, 0x8A, 0x8C, false},  // F11 F12
    {0x47, 0x47, 0x47, 0x77, 0x97, true},  {0x48, 0x48, 0x48, 0x8D, 0x98, true},   // Home Up
    {0x49, 0x49, 0x49, 0x84, 0x99, true},  {0x4B, 0x4B, 0x4B, 0x73, 0x9B, true},   // PgUp Left
    {0x4D, 0x4D, 0x4D, 0x74, 0x9D, true},  {0x4F, 0x4F, 0x4F, 0x75, 0x9F, true},   // Right End
    {0x50, 0x50, 0x50, 0x91, 0xA0, true},  {0x51, 0x51, 0x51, 0x76, 0xA1, true},   // Down PgDn
    {0x52, 0x52, 0x52, 0x92, 0xA2, true},  {0x53, 0x53, 0x53, 0x93, 0xA3, true},   // Ins Del
    {0x4C, 0x4C, 0x4C, 0x8F, 0x00, true},                                          // keypad 5
};

bool IsModifier(uint16_t virtual_key) {
  for (uint16_t key : kModifierKeys) {
    if (key == virtual_key) return true;
  }
  return false;
}

const NamedKey* FindNamed(uint8_t scan) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.scan == scan) return &key;
  }
  return nullptr;
}

std::optional<Key> NamedKeyOf(const NamedKey& key, const KeyEvent& event) {
  const bool enhanced = (event.control & kEnhanced) != 0;
  const uint8_t ch = key.cursor && enhanced ? 0xE0 : 0;
  if ((event.control & (kLeftAlt | kRightAlt)) != 0) {
    // Alt with the keypad's digits composes a character, which comes when Alt is let go.
    if (key.alt == 0 || (key.cursor && !enhanced)) return std::nullopt;
    return Key{0, key.alt};
  }
  if ((event.control & (kLeftCtrl | kRightCtrl)) != 0) return Key{ch, key.ctrl};
  if ((event.control & kShift) != 0) return Key{ch, key.shift};
  return Key{ch, key.plain};
}

// Alt with a key that types a character: the key's scan code alone; the digit row, minus and
// equals have Alt codes of their own.
std::optional<Key> AltKeyOf(uint8_t scan, char16_t ch) {
  if (ch == ' ') return Key{' ', 0x39};
  if (scan >= 0x02 && scan <= 0x0D) return Key{0, static_cast<uint8_t>(scan + 0x76)};
  if (scan == 0x0F) return Key{0, 0xA5};
  return Key{0, scan};
}

Key CharacterKey(char16_t ch, uint8_t scan) {
  // A character of the code page or not, a pair of surrogates never is one.
  if (ch >= 0xD800 && ch <= 0xDFFF) return kBellKey;
  const char32_t unicode = ch;
  if (unicode < 128) return Key{static_cast<uint8_t>(unicode), scan};
  std::optional<uint8_t> byte = Cp437FromUnicode(unicode);
  return byte ? Key{*byte, scan} : kBellKey;
}

char16_t CharacterOf(const KeyEvent& event) {
  if (event.ch != 0) return event.ch;
  for (const ImpliedCharacter& implied : kImpliedCharacters) {
    if (implied.virtual_key == event.virtual_key) return implied.ch;
  }
  return 0;
}

}  // namespace

std::optional<Key> KeyOfEvent(const KeyEvent& typed) {
  KeyEvent event = typed;
  if (event.down) event.ch = CharacterOf(event);
  const auto scan = static_cast<uint8_t>(event.scan & 0xFF);
  if (!event.down) {
    if (event.virtual_key == kVkMenu && event.ch != 0) return CharacterKey(event.ch, 0);
    return std::nullopt;
  }
  if (IsModifier(event.virtual_key)) return std::nullopt;
  if (event.ch >= 0xDC00 && event.ch <= 0xDFFF) return std::nullopt;
  const bool ctrl = (event.control & (kLeftCtrl | kRightCtrl)) != 0;
  const bool alt = (event.control & (kLeftAlt | kRightAlt)) != 0;
  // AltGr is reported as right Alt with left Ctrl; what it types is a character.
  const bool alt_gr = (event.control & kRightAlt) != 0 && (event.control & kLeftCtrl) != 0;
  if (event.virtual_key == kVkCancel) return Key{0, 0};
  if (const NamedKey* named = FindNamed(scan); named != nullptr && (event.ch == 0 || alt)) {
    return NamedKeyOf(*named, event);
  }
  if (event.virtual_key == kVkTab && (event.control & kShift) != 0 && !ctrl && !alt) {
    return Key{0, 0x0F};
  }
  if (event.virtual_key == kVkTab && ctrl) return Key{0, 0x94};
  if (alt && !alt_gr) return event.ch != 0 || scan != 0 ? AltKeyOf(scan, event.ch) : std::nullopt;
  if (event.virtual_key == kVkTwo && ctrl && event.ch == 0) return Key{0, 0x03};
  if (event.ch == 0) return std::nullopt;
  return CharacterKey(event.ch, scan);
}

}  // namespace kc
