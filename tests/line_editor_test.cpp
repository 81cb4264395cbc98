#include "services/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace kc {
namespace {

using A = EditAction;
using O = EditOutcome;

struct KeyCase {
  Key key;
  EditAction action;
};

class KeyMap : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMap, Action) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(ActionOf(c.key), c.action) << int(c.key.ch) << "/" << int(c.key.scan);
}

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
  LineState state = c.before;
  EXPECT_EQ(Act(state, c.action), c.outcome);
  EXPECT_EQ(state.line, c.line);
  EXPECT_EQ(state.cursor, c.cursor);
  EXPECT_EQ(state.insert, c.insert);
}

const std::string kFull(255, 'x');

LineState S(std::string line, size_t cursor, bool insert) {
  LineState state;
  state.line = std::move(line);
  state.cursor = cursor;
  state.insert = insert;
  return state;
}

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
  EXPECT_TRUE(state.group.empty());
}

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

TEST(LineEditor, GroupFullAtSixteen) {
  LineState state;
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(Collect(state, 'a'));
  EXPECT_TRUE(Collect(state, 'a'));
  EXPECT_EQ(state.group, std::string(16, 'a'));
  EXPECT_TRUE(state.line.empty());
}

}  // namespace
}  // namespace kc
