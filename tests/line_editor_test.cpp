/*
 * Tests the line editor in layers, from single keys to whole sessions on a screen in memory.
 * ActionOf turns a key into an action, Act applies it to a LineState, and typed characters pass
 * through Collect into a group that EnterGroup puts on the line. The session tests run all of this
 * through RunLineEditor, with scripted keys, a console and its echo, and compare the line, the
 * cursor, the rows, the print position and the bells. Most expectations are rows of tables, so a
 * change of behaviour shows up as one named or numbered case.
 */
#include "services/input/line_editor.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/console/console.hpp"
#include "services/input/edit_session.hpp"
#include "services/input/line_echo.hpp"
#include "tests/support/fake_platform.hpp"

namespace kc {
namespace {

using A = EditAction;
using O = EditOutcome;

// A key is a character and a scan code. Character 0 or 0xE0 with a scan code stands for a key
// without a character of its own, such as an arrow.
struct KeyCase {
  Key key;
  EditAction action;
};

// The three tables below share this one test and differ in what the keys lead to.
class KeyMap : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMap, Action) {
  const KeyCase& c = GetParam();
  // The codes are printed as int, because as bytes they would appear as characters, often
  // unprintable ones.
  EXPECT_EQ(ActionOf(c.key), c.action) << int(c.key.ch) << "/" << int(c.key.scan);
}

// For control characters the character decides and the scan code does not: 13 accepts with 0x1C,
// 0xE0 or 0x32, and 8 erases with 0x0E or 0x23. For 0 and 0xE0 the scan code decides, so both
// forms of 0x53 delete. Character 10 does nothing, however it is typed, and a key of two zeros is
// a break like Ctrl+C.
INSTANTIATE_TEST_SUITE_P(
    NamedKeys, KeyMap,
    testing::Values(KeyCase{{13, 0x1C}, A::kAccept}, KeyCase{{13, 0xE0}, A::kAccept},
                    KeyCase{{13, 0x32}, A::kAccept}, KeyCase{{8, 0x0E}, A::kBackspace},
                    KeyCase{{8, 0x23}, A::kBackspace}, KeyCase{{0xE0, 0x53}, A::kDelete},
                    KeyCase{{0, 0x53}, A::kDelete}, KeyCase{{0xE0, 0x4B}, A::kLeft},
                    KeyCase{{0x1D, 0x1B}, A::kLeft}, KeyCase{{0xE0, 0x4D}, A::kRight},
                    KeyCase{{0x1C, 0x2B}, A::kRight}, KeyCase{{0xE0, 0x73}, A::kWordLeft},
                    KeyCase{{2, 0x30}, A::kWordLeft}, KeyCase{{0xE0, 0x74}, A::kWordRight},
                    KeyCase{{6, 0x21}, A::kWordRight}, KeyCase{{0xE0, 0x47}, A::kHome},
                    KeyCase{{11, 0x25}, A::kHome}, KeyCase{{0xE0, 0x4F}, A::kEnd},
                    KeyCase{{14, 0x31}, A::kEnd}, KeyCase{{0xE0, 0x75}, A::kDeleteToEnd},
                    KeyCase{{5, 0x12}, A::kDeleteToEnd}, KeyCase{{27, 0x01}, A::kErase},
                    KeyCase{{21, 0x16}, A::kErase}, KeyCase{{9, 0x0F}, A::kTab},
                    KeyCase{{0xE0, 0x52}, A::kInsert}, KeyCase{{18, 0x13}, A::kInsert},
                    KeyCase{{20, 0x14}, A::kKeyRow}, KeyCase{{10, 0x24}, A::kNothing},
                    KeyCase{{10, 0x1C}, A::kNothing}, KeyCase{{3, 0x2E}, A::kBreak},
                    KeyCase{{0, 0}, A::kBreak}));

// Keys the editor knows but has no use for ring the bell. The character is looked at before the
// scan code: 0x32 with character 0 rings, while the same scan code with character 13 accepts the
// line. Four control characters, 7, 12, 0x1E and 0x1F, ring as well instead of being typed.
INSTANTIATE_TEST_SUITE_P(
    BellKeys, KeyMap,
    testing::Values(
        KeyCase{{0xE0, 0x48}, A::kBell}, KeyCase{{0xE0, 0x50}, A::kBell},
        KeyCase{{0xE0, 0x49}, A::kBell}, KeyCase{{0xE0, 0x51}, A::kBell},
        KeyCase{{0xE0, 0x77}, A::kBell}, KeyCase{{0xE0, 0x84}, A::kBell},
        KeyCase{{0xE0, 0x76}, A::kBell}, KeyCase{{0, 0x0F}, A::kBell}, KeyCase{{0, 0x03}, A::kBell},
        KeyCase{{0, 0x72}, A::kBell}, KeyCase{{7, 0x22}, A::kBell}, KeyCase{{12, 0x26}, A::kBell},
        KeyCase{{0x1E, 0x07}, A::kBell}, KeyCase{{0x1F, 0x0C}, A::kBell},
        KeyCase{{0, 0x10}, A::kBell}, KeyCase{{0, 0x32}, A::kBell}, KeyCase{{0, 0x1E}, A::kBell},
        KeyCase{{0, 0x78}, A::kBell}, KeyCase{{0, 0x82}, A::kBell}, KeyCase{{0, 0x83}, A::kBell},
        KeyCase{{0, 0x54}, A::kBell}, KeyCase{{0, 0x5E}, A::kBell}, KeyCase{{0, 0x71}, A::kBell},
        KeyCase{{0, 0x87}, A::kBell}, KeyCase{{0, 0x8C}, A::kBell}));

// Some keys are passed over in silence, such as scan codes 0x3B and 0x44, while 0x54 and 0x5E
// ring. Character 0xE0 with scan code 0 is typed: the zero tells the character itself from the
// mark of an extended key. Control characters without an editing meaning, such as 1, 4 and 26, are
// typed too, and so is 0x7F, although its scan code is that of Backspace.
INSTANTIATE_TEST_SUITE_P(
    OtherKeys, KeyMap,
    testing::Values(KeyCase{{0, 0x3B}, A::kIgnore}, KeyCase{{0, 0x44}, A::kIgnore},
                    KeyCase{{0, 0x85}, A::kIgnore}, KeyCase{{0, 0x86}, A::kIgnore},
                    KeyCase{{0xE0, 0x8D}, A::kIgnore}, KeyCase{{0, 0x1A}, A::kIgnore},
                    KeyCase{{0, 0x0E}, A::kIgnore}, KeyCase{{'a', 0x1E}, A::kType},
                    KeyCase{{' ', 0x39}, A::kType}, KeyCase{{0xE0, 0}, A::kType},
                    KeyCase{{0x85, 0}, A::kType}, KeyCase{{0xFD, 0}, A::kType},
                    KeyCase{{0x7F, 0x0E}, A::kType}, KeyCase{{1, 0x1E}, A::kType},
                    KeyCase{{4, 0x20}, A::kType}, KeyCase{{15, 0x18}, A::kType},
                    KeyCase{{16, 0x19}, A::kType}, KeyCase{{17, 0x10}, A::kType},
                    KeyCase{{19, 0x1F}, A::kType}, KeyCase{{22, 0x2F}, A::kType},
                    KeyCase{{26, 0x2C}, A::kType}));

// The state before, one action, and the line, cursor and insert mode expected after it. The
// outcome may be left out when the editor simply goes on.
struct ActCase {
  LineState before;
  EditAction action;
  std::string line;
  size_t cursor;
  bool insert;
  EditOutcome outcome = O::kGoOn;
};

class Acts : public testing::TestWithParam<ActCase> {};

TEST_P(Acts, OnLine) {
  const ActCase& c = GetParam();
  // The parameter is constant and Act changes the state in place, so it works on a copy.
  LineState state = c.before;
  EXPECT_EQ(Act(state, c.action), c.outcome);
  EXPECT_EQ(state.line, c.line);
  EXPECT_EQ(state.cursor, c.cursor);
  EXPECT_EQ(state.insert, c.insert);
}

// A line of 255 characters is the longest the editor holds. The cases at the limit start from it.
const std::string kFull(255, 'x');

// Builds a state with nothing collected in its group, so a case can be written on one row of a
// table.
LineState S(std::string line, size_t cursor, bool insert) {
  LineState state;
  state.line = std::move(line);
  state.cursor = cursor;
  state.insert = insert;
  return state;
}

// Backspace at column 0 deletes under the cursor, and Right at the end adds a blank. Moves end
// insert mode; Backspace, Delete and Tab keep it. Words are split by blanks, points and bytes such
// as 0x85: from 8 in "ab  cd..ef" word left goes to 4. Tab goes to the next multiple of 8,
// overwriting with blanks or, in insert mode, pushing the text on. From 245 it adds three blanks
// up to 248; from 250 the stop would be 256, past the limit, so it rings and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, Acts,
    testing::Values(ActCase{S("abc", 2, true), A::kBackspace, "ac", 1, true},
                    ActCase{S("abc", 0, false), A::kBackspace, "bc", 0, false},
                    ActCase{S("", 0, false), A::kBackspace, "", 0, false},
                    ActCase{S("abc", 1, true), A::kDelete, "ac", 1, true},
                    ActCase{S("abc", 3, false), A::kDelete, "abc", 3, false},
                    ActCase{S("abc", 2, true), A::kLeft, "abc", 1, false},
                    ActCase{S("abc", 0, false), A::kLeft, "abc", 0, false},
                    ActCase{S("abc", 1, true), A::kRight, "abc", 2, false},
                    ActCase{S("abc", 3, false), A::kRight, "abc ", 4, false},
                    ActCase{S("abc", 3, true), A::kRight, "abc ", 4, false},
                    ActCase{S(kFull, 255, false), A::kRight, kFull, 255, false, O::kBell},
                    ActCase{S("ab  cd..ef", 10, true), A::kWordLeft, "ab  cd..ef", 8, false},
                    ActCase{S("ab  cd..ef", 8, false), A::kWordLeft, "ab  cd..ef", 4, false},
                    ActCase{S("ab  cd..ef", 5, false), A::kWordLeft, "ab  cd..ef", 4, false},
                    ActCase{S("ab  cd..ef", 2, false), A::kWordLeft, "ab  cd..ef", 0, false},
                    ActCase{S("  ab", 2, false), A::kWordLeft, "  ab", 0, false},
                    ActCase{S("ab  cd..ef", 0, true), A::kWordRight, "ab  cd..ef", 4, false},
                    ActCase{S("ab  cd..ef", 5, false), A::kWordRight, "ab  cd..ef", 8, false},
                    ActCase{S("ab  cd..ef", 8, false), A::kWordRight, "ab  cd..ef", 10, false},
                    ActCase{S("ab..", 2, false), A::kWordRight, "ab..", 4, false},
                    ActCase{S(std::string{"\x85", 1} + "a\x85", 3, false), A::kWordLeft,
                            std::string{"\x85", 1} + "a\x85", 1, false},
                    ActCase{S("abc", 2, true), A::kHome, "abc", 0, false},
                    ActCase{S("abc", 1, true), A::kEnd, "abc", 3, false},
                    ActCase{S("abcdef", 2, true), A::kDeleteToEnd, "ab", 2, false},
                    ActCase{S("abc", 2, true), A::kErase, "", 0, false},
                    ActCase{S("abc", 3, true), A::kTab, "abc     ", 8, true},
                    ActCase{S("abcdefgh", 8, false), A::kTab, "abcdefgh        ", 16, false},
                    ActCase{S("abcdefghij", 1, false), A::kTab, "a       ij", 8, false},
                    ActCase{S("abcdefghij", 1, true), A::kTab, "a       bcdefghij", 8, true},
                    ActCase{S(kFull, 250, false), A::kTab, kFull, 250, false, O::kBell},
                    ActCase{S(std::string(250, 'x'), 250, false), A::kTab, std::string(250, 'x'),
                            250, false, O::kBell},
                    ActCase{S(std::string(245, 'x'), 245, false), A::kTab,
                            std::string(245, 'x') + "   ", 248, false},
                    ActCase{S(std::string(248, 'x'), 248, true), A::kTab, std::string(248, 'x'),
                            248, true, O::kBell},
                    ActCase{S("abc", 1, false), A::kInsert, "abc", 1, true},
                    ActCase{S("abc", 1, true), A::kInsert, "abc", 1, false},
                    ActCase{S("abc", 1, true), A::kKeyRow, "abc", 1, true, O::kToggleKeyRow},
                    ActCase{S("abc", 1, true), A::kNothing, "abc", 1, false},
                    ActCase{S("abc", 1, true), A::kBell, "abc", 1, true, O::kBell},
                    ActCase{S("abc", 1, true), A::kIgnore, "abc", 1, true},
                    ActCase{S("abc", 1, true), A::kAccept, "abc", 1, false, O::kAccept},
                    ActCase{S("abc", 1, true), A::kBreak, "abc", 1, true, O::kBreak}));

// The text goes into the group directly, without Collect, so a case can hold just the entry of a
// group already gathered.
struct EnterCase {
  LineState before;
  std::string text;
  bool entered;
  std::string line;
  size_t cursor;
};

class Enters : public testing::TestWithParam<EnterCase> {};

TEST_P(Enters, Text) {
  const EnterCase& c = GetParam();
  LineState state = c.before;
  state.group = c.text;
  EXPECT_EQ(EnterGroup(state), c.entered);
  EXPECT_EQ(state.line, c.line);
  EXPECT_EQ(state.cursor, c.cursor);
  // The group is emptied in both outcomes. If a refused one stayed, its characters would come back
  // with the next text typed.
  EXPECT_TRUE(state.group.empty());
}

// Overwriting past the end lengthens the line: "XY" at 5 in "abcdef" gives seven characters. What
// counts is the length that would result. A full line takes "abc" at 0, since it stays at 255, but
// not at 253, where it would reach 256, and in insert mode it takes nothing. A group that does not
// fit is refused whole: six characters at 250 leave the line as it was, although five would have
// had room.
INSTANTIATE_TEST_SUITE_P(Groups, Enters,
                         testing::Values(EnterCase{S("", 0, false), "abc", true, "abc", 3},
                                         EnterCase{S("abcdef", 1, false), "XY", true, "aXYdef", 3},
                                         EnterCase{S("abcdef", 5, false), "XY", true, "abcdeXY", 7},
                                         EnterCase{S("abcdef", 1, true), "XY", true, "aXYbcdef", 3},
                                         EnterCase{S(std::string(254, 'x'), 254, false), "a", true,
                                                   std::string(254, 'x') + "a", 255},
                                         EnterCase{S(kFull, 255, false), "a", false, kFull, 255},
                                         EnterCase{S(std::string(250, 'x'), 250, false), "abcdef",
                                                   false, std::string(250, 'x'), 250},
                                         EnterCase{S(kFull, 0, false), "abc", true,
                                                   "abc" + kFull.substr(3), 3},
                                         EnterCase{S(kFull, 253, false), "abc", false, kFull, 253},
                                         EnterCase{S(kFull, 0, true), "a", false, kFull, 0}));

// Collect reports a full group with the sixteenth character and leaves the line alone. Its caller
// has to enter the group then, before it collects more.
TEST(LineEditor, GroupFullAtSixteen) {
  LineState state;
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(Collect(state, 'a'));
  EXPECT_TRUE(Collect(state, 'a'));
  EXPECT_EQ(state.group, std::string(16, 'a'));
  EXPECT_TRUE(state.line.empty());
}

// The editor with its echo, on a screen in memory.

using TestDisplay = test::FakeDisplay;

// Standard handles that are the console.
struct ConsoleHandles : test::FakeStdHandles {
  ConsoleHandles() { input_is_console = output_is_console = true; }
};

// How the cursor looked at one moment. The comparison lets a test check a whole sequence at once.
struct CursorSeen {
  bool visible;
  CursorShape shape;
  int row;
  int col;
  bool operator==(const CursorSeen&) const = default;
};

// Keys as a person types them, one at a time, or all typed ahead.
class ScriptKeys : public KeySource {
 public:
  // The screen is kept by reference, so the display must outlive the script. Session does this by
  // owning the display and making a script for the length of one Run.
  ScriptKeys(std::vector<Key> keys, bool typed_ahead, const TextScreen& screen)
      : keys_(std::move(keys)), typed_ahead_(typed_ahead), screen_(screen) {}
  // Notes the cursor before it answers, which is the moment a person would be looking at it. The
  // call that finds no key left is noted too, so the list can be one longer than the script.
  std::optional<Key> Next() override {
    seen.push_back({screen_.cursor_visible(), screen_.cursor_shape(), screen_.cursor_row(),
                    screen_.cursor_col()});
    // An empty answer means the keys have come to an end, which the editor reports as kNoMoreKeys.
    if (next_ == keys_.size()) return std::nullopt;
    return keys_[next_++];
  }
  // Decides how characters are grouped. With keys typed ahead the editor sees more waiting and
  // gathers up to sixteen; otherwise each character is entered and echoed by itself.
  bool MoreWaiting() override { return typed_ahead_ && next_ < keys_.size(); }
  bool waits() const override { return true; }

  std::vector<CursorSeen> seen;

 private:
  std::vector<Key> keys_;
  size_t next_ = 0;
  bool typed_ahead_;
  const TextScreen& screen_;
};

struct NamedKey {
  std::string_view name;
  Key key;
};

// Some names are easily confused: CR is Ctrl+Right, a word to the right, while CR_ is Ctrl+R,
// which switches insert mode, and the carriage return is ENTER. L and R are the plain arrows, and
// CRB and CBS are the control characters that do the same as those.
constexpr NamedKey kNamedKeys[] = {
    {"ENTER", {13, 0x1C}}, {"BS", {8, 0x0E}},      {"DEL", {0xE0, 0x53}}, {"L", {0xE0, 0x4B}},
    {"R", {0xE0, 0x4D}},   {"CL", {0xE0, 0x73}},   {"CR", {0xE0, 0x74}},  {"HOME", {0xE0, 0x47}},
    {"END", {0xE0, 0x4F}}, {"CEND", {0xE0, 0x75}}, {"ESC", {27, 0x01}},   {"TAB", {9, 0x0F}},
    {"INS", {0xE0, 0x52}}, {"CT", {20, 0x14}},     {"CJ", {10, 0x24}},    {"CC", {3, 0x2E}},
    {"BRK", {0, 0}},       {"UP", {0xE0, 0x48}},   {"F1", {0, 0x3B}},     {"AF1", {0, 0x68}},
    {"CU", {21, 0x16}},    {"CK", {11, 0x25}},     {"CN", {14, 0x31}},    {"CB", {2, 0x30}},
    {"CF", {6, 0x21}},     {"CE", {5, 0x12}},      {"CR_", {18, 0x13}},   {"CH", {8, 0x23}},
    {"CRB", {0x1D, 0x1B}}, {"CBS", {0x1C, 0x2B}},
};

// Typed characters, and named keys in angle brackets: "ab<L>c<ENTER>".
std::vector<Key> Keys(std::string_view script) {
  std::vector<Key> keys;
  while (!script.empty()) {
    if (script[0] == '<') {
      // A "<" opens a name wherever it stands and needs its ">", so a script cannot type that
      // character itself.
      size_t close = script.find('>');
      std::string_view name = script.substr(1, close - 1);
      bool found = false;
      for (const NamedKey& k : kNamedKeys) {
        if (k.name == name) {
          keys.push_back(k.key);
          found = true;
        }
      }
      // A misspelt name fails the test but not the parsing: the key is left out and the rest of
      // the script still runs.
      EXPECT_TRUE(found) << name;
      script.remove_prefix(close + 1);
    } else {
      // Typed characters have scan code 0. The cast keeps a byte above 0x7F at its unsigned value.
      keys.push_back({static_cast<uint8_t>(script[0]), 0});
      script.remove_prefix(1);
    }
  }
  return keys;
}

std::string Trimmed(std::string row) {
  // For a row of blanks find_last_not_of gives npos, and adding 1 wraps it to 0, so the whole row
  // is erased.
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// The tables fill the fields by position. A case that sets the width or the start must therefore
// write out the bells and the end before it, even when they have their usual values.
struct SessionCase {
  // Becomes part of the test's name, where GoogleTest takes letters, digits and underscores, and
  // must be unique in its table.
  std::string name;
  std::string keys;
  std::string line;
  size_t cursor;
  std::map<int, std::string> rows;  // the rows that matter, without trailing blanks
  Position position;                // the print position at the end
  int bells = 0;
  EditEnd end = EditEnd::kAccepted;
  int width = 80;
  // Row and column, both from 1.
  Position start{1, 1};
  bool typed_ahead = false;
};

// The console is built on the display and the handles, so these are declared before it. The start
// position is set after Start, to put the line where a prompt would have left it.
struct Session {
  explicit Session(const SessionCase& c) : display(c.width, 25), console(display, handles) {
    console.Start();
    console.SetPosition(c.start);
  }
  // Script and echo last for one run, while state, screen and console stay in the session, so a
  // test can look at them afterwards or run again on the same screen.
  EditEnd Run(const std::string& keys, bool typed_ahead) {
    ScriptKeys script(Keys(keys), typed_ahead, display.screen());
    LineEcho echo(console, true);
    EditEnd end = RunLineEditor(console, script, echo, state);
    // The script ends with this call, so its notes are copied out for the test.
    seen = script.seen;
    return end;
  }
  TestDisplay display;
  ConsoleHandles handles;
  Console console;
  LineState state;
  std::vector<CursorSeen> seen;
};

class Edits : public testing::TestWithParam<SessionCase> {};

std::string CaseName(const testing::TestParamInfo<SessionCase>& info) {
  return info.param.name;
}

// The line and the screen are checked separately, because an echo can go wrong while the text is
// right. A case without rows checks no screen text, just the positions and the bells.
TEST_P(Edits, LineAndScreen) {
  const SessionCase& c = GetParam();
  Session s(c);
  EXPECT_EQ(s.Run(c.keys, c.typed_ahead), c.end);
  EXPECT_EQ(s.state.line, c.line);
  EXPECT_EQ(s.state.cursor, c.cursor);
  for (const auto& [row, text] : c.rows) {
    EXPECT_EQ(Trimmed(s.display.screen().RowText(row)), text) << "row " << row;
  }
  EXPECT_EQ(s.console.position(), c.position);
  EXPECT_EQ(s.display.bells, c.bells);
  // The cursor is shown for the wait on a key and must be hidden again once the editor returns,
  // however the session ended.
  EXPECT_FALSE(s.display.screen().cursor_visible());
}

// One full row of a 40-column and of an 80-column screen, for the cases about wrapping.
const std::string k40(40, 'x');
const std::string k80(80, 'x');

// Keys come one at a time here, and typing overwrites unless insert mode is on. Enter accepts the
// whole line and leaves the cursor where it is: after Home and Right in "abc" the print position
// is column 2. Break, and the end of the keys, first move to the end of the line: after Home the
// position is column 4, so what is printed next does not cover the text. InsertEndsWithLeft gives
// "abX" because the arrow ends insert mode and X replaces the c.
INSTANTIATE_TEST_SUITE_P(
    Keys, Edits,
    testing::Values(
        SessionCase{"Typing", "abc<ENTER>", "abc", 3, {{1, "abc"}}, {1, 4}},
        SessionCase{"Overwrite", "abc<L><L>X<ENTER>", "aXc", 2, {{1, "aXc"}}, {1, 3}},
        SessionCase{"Insert", "abc<HOME><INS>XY<ENTER>", "XYabc", 2, {{1, "XYabc"}}, {1, 3}},
        SessionCase{"InsertEndsWithLeft", "abc<INS><L>X<ENTER>", "abX", 3, {{1, "abX"}}, {1, 4}},
        SessionCase{"BackspaceInMiddle", "abc<L><BS><ENTER>", "ac", 1, {{1, "ac"}}, {1, 2}},
        SessionCase{"BackspaceAtStart", "abc<HOME><BS><ENTER>", "bc", 0, {{1, "bc"}}, {1, 1}},
        SessionCase{"BackspaceOnEmpty", "<BS><CH><ENTER>", "", 0, {{1, ""}}, {1, 1}},
        SessionCase{"Delete", "abc<HOME><DEL><ENTER>", "bc", 0, {{1, "bc"}}, {1, 1}},
        SessionCase{"DeleteAtEnd", "abc<DEL><ENTER>", "abc", 3, {{1, "abc"}}, {1, 4}},
        SessionCase{"Escape", "abc<ESC>d<ENTER>", "d", 1, {{1, "d"}}, {1, 2}},
        SessionCase{"CtrlU", "abc<CU><ENTER>", "", 0, {{1, ""}}, {1, 1}},
        SessionCase{"CtrlEnd", "abcdef<HOME><R><R><CEND><ENTER>", "ab", 2, {{1, "ab"}}, {1, 3}},
        SessionCase{"CtrlE", "abcdef<L><L><CE><ENTER>", "abcd", 4, {{1, "abcd"}}, {1, 5}},
        SessionCase{"Tab", "ab<TAB>c<ENTER>", "ab      c", 9, {{1, "ab      c"}}, {1, 10}},
        SessionCase{"RightAtEndEntersBlank", "ab<R>c<ENTER>", "ab c", 4, {{1, "ab c"}}, {1, 5}},
        SessionCase{"CtrlBackslashIsRight", "ab<HOME><CBS>X<ENTER>", "aX", 2, {{1, "aX"}}, {1, 3}},
        SessionCase{"CtrlBracketIsLeft", "ab<CRB>X<ENTER>", "aX", 2, {{1, "aX"}}, {1, 3}},
        SessionCase{"WordLeft", "ab cd<CL>X<ENTER>", "ab Xd", 4, {{1, "ab Xd"}}, {1, 5}},
        SessionCase{"WordRight", "ab cd<HOME><CR>X<ENTER>", "ab Xd", 4, {{1, "ab Xd"}}, {1, 5}},
        SessionCase{
            "CtrlBAndCtrlF", "ab cd<CB><CB><CF>X<ENTER>", "ab Xd", 4, {{1, "ab Xd"}}, {1, 5}},
        SessionCase{
            "HomeEndByControlKeys", "abc<CK>X<CN>Y<ENTER>", "XbcY", 4, {{1, "XbcY"}}, {1, 5}},
        SessionCase{"CtrlRTogglesInsert", "bc<HOME><CR_>a<ENTER>", "abc", 1, {{1, "abc"}}, {1, 2}},
        SessionCase{"CtrlJDoesNothing", "ab<CJ>c<ENTER>", "abc", 3, {{1, "abc"}}, {1, 4}},
        SessionCase{"FunctionKeyIgnored", "a<F1>b<ENTER>", "ab", 2, {{1, "ab"}}, {1, 3}},
        SessionCase{"BellKeys", "a<UP><AF1>b<ENTER>", "ab", 2, {{1, "ab"}}, {1, 3}, 2},
        SessionCase{"ControlCharactersDrawnAsGlyphs",
                    "a\x01\x1a<ENTER>",
                    "a\x01\x1a",
                    3,
                    {{1, "a\x01\x1a"}},
                    {1, 4}},
        SessionCase{
            "EnterInMiddleAcceptsWholeLine", "abc<HOME><R><ENTER>", "abc", 1, {{1, "abc"}}, {1, 2}},
        SessionCase{"ShorterLineBlanksCells",
                    "abcdef<HOME><DEL><DEL><ENTER>",
                    "cdef",
                    0,
                    {{1, "cdef"}},
                    {1, 1}},
        SessionCase{"Break", "abc<HOME><CC>", "abc", 3, {{1, "abc"}}, {1, 4}, 0, EditEnd::kBreak},
        SessionCase{"CtrlBreak", "ab<HOME><BRK>", "ab", 2, {{1, "ab"}}, {1, 3}, 0, EditEnd::kBreak},
        SessionCase{
            "NoMoreKeys", "abc<HOME>", "abc", 3, {{1, "abc"}}, {1, 4}, 0, EditEnd::kNoMoreKeys}),
    CaseName);

// A full line takes three rows of 80 and 15 cells more, so it ends at row 4, column 16. In
// GroupRefusedWhole the 256 characters typed ahead form sixteen groups. Fifteen make 240, and the
// last, ten x and "abcdef", would reach 256: it is refused with one bell, and the line stays at
// 240, not 250. In GroupsOfSixteen the 40 characters are 16, 16 and 8, and Enter must bring in the
// last group although it is not full.
INSTANTIATE_TEST_SUITE_P(Limits, Edits,
                         testing::Values(SessionCase{"FullLine",
                                                     std::string(255, 'x') + "<ENTER>",
                                                     std::string(255, 'x'),
                                                     255,
                                                     {},
                                                     {4, 16}},
                                         SessionCase{"CharacterPastFullLineRings",
                                                     std::string(255, 'x') + "y<ENTER>",
                                                     std::string(255, 'x'),
                                                     255,
                                                     {{4, std::string(15, 'x')}},
                                                     {4, 16},
                                                     1},
                                         SessionCase{"RightAtEndOfFullLineRings",
                                                     std::string(255, 'x') + "<R><ENTER>",
                                                     std::string(255, 'x'),
                                                     255,
                                                     {{4, std::string(15, 'x')}},
                                                     {4, 16},
                                                     1},
                                         SessionCase{"GroupRefusedWhole",
                                                     std::string(250, 'x') + "abcdef<ENTER>",
                                                     std::string(240, 'x'),
                                                     240,
                                                     {{3, k80}, {4, ""}},
                                                     {4, 1},
                                                     1,
                                                     EditEnd::kAccepted,
                                                     80,
                                                     {1, 1},
                                                     true},
                                         SessionCase{"GroupsOfSixteen",
                                                     std::string(40, 'y') + "<ENTER>",
                                                     std::string(40, 'y'),
                                                     40,
                                                     {{1, std::string(40, 'y')}},
                                                     {1, 41},
                                                     0,
                                                     EditEnd::kAccepted,
                                                     80,
                                                     {1, 1},
                                                     true}),
                         CaseName);

// A line that fills its row puts the cursor on the next one at once. After 42 characters on 40
// columns, three steps left reach row 1, column 40, and Z there moves the cursor back to row 2. A
// prompt ending at column 41 starts the line on the next row. From row 24 the text scrolls instead
// of using row 25, which is left to the key row, so 80 characters end up on row 23. A line made
// shorter must blank the cells it leaves, on later rows too.
INSTANTIATE_TEST_SUITE_P(
    Echo, Edits,
    testing::Values(SessionCase{"WrapAtWidth",
                                k40 + "ab<ENTER>",
                                k40 + "ab",
                                42,
                                {{1, k40}, {2, "ab"}},
                                {2, 3},
                                0,
                                EditEnd::kAccepted,
                                40},
                    SessionCase{"EndingAtWidthPutsCursorOnNextRow",
                                k40 + "<ENTER>",
                                k40,
                                40,
                                {{1, k40}, {2, ""}},
                                {2, 1},
                                0,
                                EditEnd::kAccepted,
                                40},
                    SessionCase{"LeftFromColumnOneGoesUp",
                                k40 + "ab<L><L><L>Z<ENTER>",
                                k40.substr(1) + "Zab",
                                40,
                                {{1, k40.substr(1) + "Z"}, {2, "ab"}},
                                {2, 1},
                                0,
                                EditEnd::kAccepted,
                                40},
                    SessionCase{"StartAfterPrompt",
                                "abcdefghij<L><L><L><L><L>Z<ENTER>",
                                "abcdeZghij",
                                6,
                                {{3, "                                  abcdeZ"}, {4, "ghij"}},
                                {4, 1},
                                0,
                                EditEnd::kAccepted,
                                40,
                                {3, 35}},
                    SessionCase{"PromptEndingAtWidth",
                                "ab<ENTER>",
                                "ab",
                                2,
                                {{3, ""}, {4, "ab"}},
                                {4, 3},
                                0,
                                EditEnd::kAccepted,
                                40,
                                {3, 41}},
                    SessionCase{"ShorterLineBlanksNextRow",
                                k40 + "abc<HOME><DEL><DEL><DEL><DEL><ENTER>",
                                k40.substr(4) + "abc",
                                0,
                                {{1, k40.substr(4) + "abc"}, {2, ""}},
                                {1, 1},
                                0,
                                EditEnd::kAccepted,
                                40},
                    SessionCase{"EscapeErasesEveryRow",
                                k40 + "abc<ESC><ENTER>",
                                "",
                                0,
                                {{1, ""}, {2, ""}},
                                {1, 1},
                                0,
                                EditEnd::kAccepted,
                                40},
                    SessionCase{"ScrollsAtBottom",
                                k80 + "ab<ENTER>",
                                k80 + "ab",
                                82,
                                {{23, k80}, {24, "ab"}, {25, ""}},
                                {24, 3},
                                0,
                                EditEnd::kAccepted,
                                80,
                                {24, 1}},
                    SessionCase{"EndingAtWidthOnLastRowScrollsAtOnce",
                                k80 + "<ENTER>",
                                k80,
                                80,
                                {{23, k80}, {24, ""}},
                                {24, 1},
                                0,
                                EditEnd::kAccepted,
                                80,
                                {24, 1}},
                    SessionCase{"BreakMovesPastEndOnNextRow",
                                k40 + "<HOME><CC>",
                                k40,
                                40,
                                {{1, k40}},
                                {2, 1},
                                0,
                                EditEnd::kBreak,
                                40}),
    CaseName);

// The echo has to move the line's start along with the scroll. Here it goes from row 24 to row 23,
// and Home must find it there: with the old row, Z would overwrite the k instead of the a.
TEST(Edits, ScrolledLineFollowed) {
  // The case supplies just the width and the start. Its keys and expected values are not used, as
  // the script is given to Run directly.
  SessionCase c;
  c.start = {24, 71};
  Session s(c);
  // 20 bytes from column 71: the last ten wrap onto a new row, so the line moves up a row.
  EXPECT_EQ(s.Run("abcdefghijklmnopqrst<HOME>Z<ENTER>", false), EditEnd::kAccepted);
  EXPECT_EQ(s.display.screen().RowText(23).substr(70), "Zbcdefghij");
  EXPECT_EQ(Trimmed(s.display.screen().RowText(24)), "klmnopqrst");
  EXPECT_EQ(s.console.position(), (Position{23, 72}));
  // One scroll for the whole line. Redrawing it after Home and Z must not move the screen again.
  EXPECT_EQ(s.console.scroll_count(), 1u);
}

// One entry for each of the five keys asked for. The cursor is an underline until Insert is
// pressed and a block from then on. Insert itself does not move it, so column 3 appears twice,
// once in each shape.
TEST(Edits, CursorShownWhileWaitingWithItsShape) {
  SessionCase c;
  Session s(c);
  EXPECT_EQ(s.Run("ab<INS>c<ENTER>", false), EditEnd::kAccepted);
  using S = CursorShape;
  EXPECT_EQ(s.seen, (std::vector<CursorSeen>{{true, S::kUnderline, 1, 1},
                                             {true, S::kUnderline, 1, 2},
                                             {true, S::kUnderline, 1, 3},
                                             {true, S::kBlock, 1, 3},
                                             {true, S::kBlock, 1, 4}}));
}

// The key row takes row 25, which the text does not use, so switching it on in the middle of a
// line leaves "ab" intact. Its ten numbers stand eight columns apart, which fills the 80 columns.
TEST(Edits, KeyRowToggled) {
  SessionCase c;
  Session s(c);
  EXPECT_EQ(s.Run("a<CT>b<ENTER>", false), EditEnd::kAccepted);
  EXPECT_TRUE(s.console.key_row_on());
  EXPECT_EQ(Trimmed(s.display.screen().RowText(25)),
            "1       2       3       4       5       6       7       8       9       10");
  EXPECT_EQ(s.state.line, "ab");
  // The second run works on the same console, which remembers that the row is on: the same key now
  // switches it off, and row 25 must be blank again.
  EXPECT_EQ(s.Run("<CT><ENTER>", false), EditEnd::kAccepted);
  EXPECT_FALSE(s.console.key_row_on());
  EXPECT_EQ(Trimmed(s.display.screen().RowText(25)), "");
}

}  // namespace
}  // namespace kc
