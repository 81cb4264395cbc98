// Console key events as Windows reports them (virtual key, the PC's scan code, the UTF-16 unit,
// the control key state) and the PC keys they are.

#include "platform/windows/key_events.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

#include "tests/support/key_print.hpp"

namespace kc {
namespace {

constexpr uint32_t kNone = 0;
constexpr uint32_t kShift = SHIFT_PRESSED;
constexpr uint32_t kCtrl = LEFT_CTRL_PRESSED;
constexpr uint32_t kAlt = LEFT_ALT_PRESSED;
// Windows reports AltGr as right Alt together with left Ctrl. The two bits must be read as a pair:
// taken as a plain Ctrl or Alt, they would cost the character the layout gives, such as "@".
constexpr uint32_t kAltGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;
// Grey keys share their scan codes with the keypad, and this bit tells them apart: grey keys come
// out with 0xE0 as their first byte, keypad ones with 0.
constexpr uint32_t kGrey = ENHANCED_KEY;

struct Case {
  // Printed on failure, because the generated test names carry only an index, which shifts when a
  // case is inserted.
  const char* what;
  // The first member tells a press (true) from a release (false).
  KeyEvent event;
  // Empty when the event gives no key at all, which differs from Key{0, 0}, the answer to
  // Ctrl+Break.
  std::optional<Key> key;
};

class KeyOfEventTest : public testing::TestWithParam<Case> {};

TEST_P(KeyOfEventTest, IsThePcKey) {
  EXPECT_EQ(KeyOfEvent(GetParam().event), GetParam().key) << GetParam().what;
}

// With a character, the key is its code page 437 byte and the scan code: U+00E0 on scan code 0x28
// gives {0x85, 0x28}. A character outside the code page gives the bell key. Alt's release yields a
// key when it carries a composed character, and then the scan code is 0.
INSTANTIATE_TEST_SUITE_P(
    Typed, KeyOfEventTest,
    testing::Values(
        Case{"a", {true, 'A', 0x1E, u'a', kNone}, Key{'a', 0x1E}},
        Case{"Shift+a", {true, 'A', 0x1E, u'A', kShift}, Key{'A', 0x1E}},
        Case{"Enter", {true, VK_RETURN, 0x1C, u'\r', kNone}, Key{13, 0x1C}},
        Case{"Backspace", {true, VK_BACK, 0x0E, 8, kNone}, Key{8, 0x0E}},
        Case{"Esc", {true, VK_ESCAPE, 0x01, 27, kNone}, Key{27, 0x01}},
        Case{"Ctrl+C", {true, 'C', 0x2E, 3, kCtrl}, Key{3, 0x2E}},
        Case{"a grave", {true, 0xDE, 0x28, u'\u00E0', kNone}, Key{0x85, 0x28}},
        Case{"AltGr @", {true, 0xC0, 0x27, u'@', kAltGr}, Key{'@', 0x27}},
        Case{"euro, not in the code page", {true, 'E', 0x12, u'\u20AC', kAltGr}, kBellKey},
        Case{"high surrogate", {true, 0, 0, 0xD83D, kNone}, kBellKey},
        Case{"Alt+keypad composed, on Alt's release",
             {false, VK_MENU, 0x38, u'\u00E9', kNone},
             Key{0x82, 0}}));

// The second byte depends on the modifier: F1 is 0x3B plain, 0x54 with Shift, 0x5E with Ctrl and
// 0x68 with Alt. Alt drops the character, so Alt+a is {0, 0x1E}. Ctrl+Break carries unit 3 just as
// Ctrl+C does, so its virtual key has to be looked at before the unit.
INSTANTIATE_TEST_SUITE_P(
    Named, KeyOfEventTest,
    testing::Values(
        Case{"F1", {true, VK_F1, 0x3B, 0, kNone}, Key{0, 0x3B}},
        Case{"Shift+F1", {true, VK_F1, 0x3B, 0, kShift}, Key{0, 0x54}},
        Case{"Ctrl+F1", {true, VK_F1, 0x3B, 0, kCtrl}, Key{0, 0x5E}},
        Case{"Alt+F1", {true, VK_F1, 0x3B, 0, kAlt}, Key{0, 0x68}},
        Case{"F11", {true, VK_F11, 0x57, 0, kNone}, Key{0, 0x85}},
        Case{"F12", {true, VK_F12, 0x58, 0, kNone}, Key{0, 0x86}},
        Case{"grey Home", {true, VK_HOME, 0x47, 0, kGrey}, Key{0xE0, 0x47}},
        Case{"grey End", {true, VK_END, 0x4F, 0, kGrey}, Key{0xE0, 0x4F}},
        Case{"grey Left", {true, VK_LEFT, 0x4B, 0, kGrey}, Key{0xE0, 0x4B}},
        Case{"grey Right", {true, VK_RIGHT, 0x4D, 0, kGrey}, Key{0xE0, 0x4D}},
        Case{"grey Ins", {true, VK_INSERT, 0x52, 0, kGrey}, Key{0xE0, 0x52}},
        Case{"grey Del", {true, VK_DELETE, 0x53, 0, kGrey}, Key{0xE0, 0x53}},
        Case{"Ctrl+grey Left", {true, VK_LEFT, 0x4B, 0, kCtrl | kGrey}, Key{0xE0, 0x73}},
        Case{"keypad Up", {true, VK_UP, 0x48, 0, kNone}, Key{0, 0x48}},
        Case{"keypad 8 with Num Lock", {true, VK_NUMPAD8, 0x48, u'8', kNone}, Key{'8', 0x48}},
        Case{"Shift+Tab", {true, VK_TAB, 0x0F, 0, kShift}, Key{0, 0x0F}},
        Case{"Ctrl+Tab", {true, VK_TAB, 0x0F, 0, kCtrl}, Key{0, 0x94}},
        Case{"Alt+a", {true, 'A', 0x1E, u'a', kAlt}, Key{0, 0x1E}},
        Case{"Alt+1", {true, '1', 0x02, u'1', kAlt}, Key{0, 0x78}},
        Case{"Ctrl+2", {true, '2', 0x03, 0, kCtrl}, Key{0, 0x03}},
        Case{"Ctrl+Break", {true, VK_CANCEL, 0x46, 3, kCtrl}, Key{0, 0}}));

// A zero unit is not enough to discard an event, since F1 has one as well; the modifier keys are
// known by their virtual keys. The low surrogate is silent because its high half has already given
// the bell, so one pair rings once.
INSTANTIATE_TEST_SUITE_P(
    NoKey, KeyOfEventTest,
    testing::Values(Case{"a released", {false, 'A', 0x1E, u'a', kNone}, std::nullopt},
                    Case{"Shift alone", {true, VK_SHIFT, 0x2A, 0, kShift}, std::nullopt},
                    Case{"Ctrl alone", {true, VK_CONTROL, 0x1D, 0, kCtrl}, std::nullopt},
                    Case{"Caps Lock", {true, VK_CAPITAL, 0x3A, 0, kNone}, std::nullopt},
                    Case{"low surrogate", {true, 0, 0, 0xDE00, kNone}, std::nullopt}));

}  // namespace
}  // namespace kc
