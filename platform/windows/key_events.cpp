#include "platform/windows/key_events.hpp"

#include <array>

#include "platform/code_page.hpp"
#include "platform/pc_keys.hpp"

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

bool IsModifier(uint16_t virtual_key) {
  for (uint16_t key : kModifierKeys) {
    if (key == virtual_key) return true;
  }
  return false;
}

Modifiers ModifiersOf(uint32_t control) {
  return {(control & kShift) != 0, (control & (kLeftCtrl | kRightCtrl)) != 0,
          (control & (kLeftAlt | kRightAlt)) != 0};
}

// A key without a character. The enhanced flag tells the separate cursor keys from the keypad's.
std::optional<Key> NamedKeyOf(const KeyCodes& key, const KeyEvent& event) {
  const bool enhanced = (event.control & kEnhanced) != 0;
  const Modifiers mods = ModifiersOf(event.control);
  // Alt with the keypad's digits composes a character, which comes when Alt is let go.
  if (mods.alt && (key.alt == 0 || (key.cursor && !enhanced))) return std::nullopt;
  return KeyWith(key, mods, enhanced);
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
  const Modifiers mods = ModifiersOf(event.control);
  // AltGr is reported as right Alt with left Ctrl; what it types is a character.
  const bool alt_gr = (event.control & kRightAlt) != 0 && (event.control & kLeftCtrl) != 0;
  if (event.virtual_key == kVkCancel) return Key{0, 0};
  // Tab types a character: of its codes, only those with Shift alone and with Ctrl are taken.
  if (const KeyCodes* named = FindKeyCodes(scan);
      named != nullptr && scan != pc_key::kTab && (event.ch == 0 || mods.alt)) {
    return NamedKeyOf(*named, event);
  }
  if (event.virtual_key == kVkTab && (mods.ctrl || (mods.shift && !mods.alt))) {
    const Modifiers without_alt{.shift = mods.shift, .ctrl = mods.ctrl};
    return KeyWith(*FindKeyCodes(pc_key::kTab), without_alt, false);
  }
  if (mods.alt && !alt_gr) {
    if (event.ch == 0 && scan == 0) return std::nullopt;
    return AltCharacterKey(scan, event.ch);
  }
  if (event.virtual_key == kVkTwo && mods.ctrl && event.ch == 0) return Key{0, 0x03};
  if (event.ch == 0) return std::nullopt;
  return CharacterKey(event.ch, scan);
}

}  // namespace kc
