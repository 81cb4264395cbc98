/*
 * Checks that the bytes a terminal sends come out as the right keys, each a character paired with
 * a scan code. Tables of byte strings run through one parameterized test, which pushes the bytes,
 * drains the keys, then declares the wait for more bytes over with Flush and drains what that
 * releases. The single tests at the end drive the decoder step by step, because its answers
 * between two bytes, or after Flush and Clear, do not show in a table.
 */
#include "platform/posix/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/key_print.hpp"

namespace kc {
namespace {

using namespace std::string_view_literals;

// Cursor keys carry 0xE0 where a typed key has its character. That value alone does not mark them:
// the Utf8 table expects {0xE0, 0} for a Greek alpha, so only the two members together tell them
// apart.
constexpr Key kUp{0xE0, 0x48};
constexpr Key kLeft{0xE0, 0x4B};
constexpr Key kHome{0xE0, 0x47};
constexpr Key kEnd{0xE0, 0x4F};
constexpr Key kEsc{27, 0x01};

// Stops at kNeedMore as well as at kEmpty, so an unfinished sequence stays in the decoder and the
// caller can still push more bytes or call Flush.
std::vector<Key> Drain(KeyDecoder& decoder) {
  std::vector<Key> keys;
  Key key;
  while (decoder.Next(key) == KeyDecoder::Status::kKey) keys.push_back(key);
  return keys;
}

void Push(KeyDecoder& decoder, std::string_view bytes) {
  for (char c : bytes) decoder.Push(static_cast<uint8_t>(c));
}

// Everything the bytes give, with the short wait for more bytes over at the end.
std::vector<Key> DecodeAll(std::string_view bytes) {
  KeyDecoder decoder;
  Push(decoder, bytes);
  std::vector<Key> keys = Drain(decoder);
  // ESC [ gives nothing in the first drain, since a longer sequence may follow, and {0, 0x1A} in
  // the second, once Flush has ended the wait.
  decoder.Flush();
  for (Key k : Drain(decoder)) keys.push_back(k);
  return keys;
}

struct Case {
  // A view built from a plain literal ends at its first zero byte, so input holding one needs the
  // sv suffix, as the last case of ControlBytes has.
  std::string_view bytes;
  std::vector<Key> keys;
};

class DecodesTo : public testing::TestWithParam<Case> {};

TEST_P(DecodesTo, Keys) {
  const Case& c = GetParam();
  // PrintToString writes unprintable bytes as escapes, so a failure message sends no raw ESC to
  // the terminal.
  EXPECT_EQ(DecodeAll(c.bytes), c.keys) << testing::PrintToString(std::string(c.bytes));
}

// Shift shows in the character only: a and A have the same scan code, 0x1E.
INSTANTIATE_TEST_SUITE_P(Characters, DecodesTo,
                         testing::Values(Case{"a", {{'a', 0x1E}}}, Case{"A", {{'A', 0x1E}}},
                                         Case{"1", {{'1', 0x02}}}, Case{" ", {{' ', 0x39}}},
                                         Case{"\"", {{'"', 0x28}}},
                                         Case{"ab", {{'a', 0x1E}, {'b', 0x30}}}));

// Both 0x7F and 0x08 are backspace. A line feed is not Enter: it keeps character 10 and the scan
// code of J, while a carriage return has Enter's, 0x1C.
INSTANTIATE_TEST_SUITE_P(ControlBytes, DecodesTo,
                         testing::Values(Case{"\r", {{13, 0x1C}}}, Case{"\x7f", {{8, 0x0E}}},
                                         Case{"\x08", {{8, 0x0E}}}, Case{"\t", {{9, 0x0F}}},
                                         Case{"\n", {{10, 0x24}}}, Case{"\x03", {{3, 0x2E}}},
                                         Case{"\x01", {{1, 0x1E}}}, Case{"\x14", {{0x14, 0x14}}},
                                         Case{"\x1c", {{0x1C, 0x2B}}}, Case{"\x1d", {{0x1D, 0x1B}}},
                                         Case{"\x1e", {{0x1E, 0x07}}}, Case{"\x1f", {{0x1F, 0x0C}}},
                                         Case{"\0"sv, {{0, 0x03}}}));

// The number after the semicolon is the modifier: 2 for Shift, 3 for Alt, 5 for Ctrl, 6 for Ctrl
// with Shift. Shift leaves a cursor key as it is, and 6 counts as Ctrl, so 1;6D gives 0x73 just as
// 1;5D does. Other terminals say the same with a final ^ for Ctrl or $ for Shift, or with a small
// letter.
INSTANTIATE_TEST_SUITE_P(
    CursorKeys, DecodesTo,
    testing::Values(Case{"\x1b[A", {kUp}}, Case{"\x1bOA", {kUp}}, Case{"\x1b[1;2A", {kUp}},
                    Case{"\x1b[1;3A", {{0, 0x98}}}, Case{"\x1b[1;5A", {{0xE0, 0x8D}}},
                    Case{"\x1b[B", {{0xE0, 0x50}}}, Case{"\x1b[C", {{0xE0, 0x4D}}},
                    Case{"\x1b[1;2C", {{0xE0, 0x4D}}}, Case{"\x1b[1;2D", {kLeft}},
                    Case{"\x1b[D", {kLeft}}, Case{"\x1bOD", {kLeft}}, Case{"\x1b[d", {kLeft}},
                    Case{"\x1b[1;5D", {{0xE0, 0x73}}}, Case{"\x1bOd", {{0xE0, 0x73}}},
                    Case{"\x1b[1;5C", {{0xE0, 0x74}}}, Case{"\x1bOc", {{0xE0, 0x74}}},
                    Case{"\x1b[1;6D", {{0xE0, 0x73}}}, Case{"\x1b[1;3D", {{0, 0x9B}}},
                    Case{"\x1b[H", {kHome}}, Case{"\x1bOH", {kHome}}, Case{"\x1b[1~", {kHome}},
                    Case{"\x1b[7~", {kHome}}, Case{"\x1b[1;5H", {{0xE0, 0x77}}},
                    Case{"\x1b[1;5~", {{0xE0, 0x77}}}, Case{"\x1b[7^", {{0xE0, 0x77}}},
                    Case{"\x1b[F", {kEnd}}, Case{"\x1bOF", {kEnd}}, Case{"\x1b[4~", {kEnd}},
                    Case{"\x1b[8~", {kEnd}}, Case{"\x1b[1;5F", {{0xE0, 0x75}}},
                    Case{"\x1b[4;5~", {{0xE0, 0x75}}}, Case{"\x1b[8^", {{0xE0, 0x75}}},
                    Case{"\x1b[2~", {{0xE0, 0x52}}}, Case{"\x1b[3~", {{0xE0, 0x53}}},
                    Case{"\x1b[3;2~", {{0xE0, 0x53}}}, Case{"\x1b[3$", {{0xE0, 0x53}}},
                    Case{"\x1b[3;5~", {{0xE0, 0x93}}}, Case{"\x1b[5~", {{0xE0, 0x49}}},
                    Case{"\x1b[6~", {{0xE0, 0x51}}}, Case{"\x1b[5;5~", {{0xE0, 0x84}}},
                    Case{"\x1b[6;5~", {{0xE0, 0x76}}}, Case{"\x1b[6^", {{0xE0, 0x76}}},
                    Case{"\x1b[Z", {{0, 0x0F}}}));

// The numbers before the tilde have gaps: 15 gives 0x3F, and 17 the next code, 0x40. In the ESC [
// [ A form the second bracket must not be taken for the final byte, or the A would come out as
// typed.
INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, DecodesTo,
    testing::Values(Case{"\x1bOP", {{0, 0x3B}}}, Case{"\x1b[11~", {{0, 0x3B}}},
                    Case{"\x1b[[A", {{0, 0x3B}}}, Case{"\x1b[1;2P", {{0, 0x54}}},
                    Case{"\x1bO2P", {{0, 0x54}}}, Case{"\x1b[1;5P", {{0, 0x5E}}},
                    Case{"\x1b[1;3P", {{0, 0x68}}}, Case{"\x1bOQ", {{0, 0x3C}}},
                    Case{"\x1bOR", {{0, 0x3D}}}, Case{"\x1b[1;2R", {{0, 0x56}}},
                    Case{"\x1b[1;5R", {{0, 0x60}}}, Case{"\x1bOS", {{0, 0x3E}}},
                    Case{"\x1b[14~", {{0, 0x3E}}}, Case{"\x1b[[D", {{0, 0x3E}}},
                    Case{"\x1b[15~", {{0, 0x3F}}}, Case{"\x1b[[E", {{0, 0x3F}}},
                    Case{"\x1b[20~", {{0, 0x43}}}, Case{"\x1b[20;2~", {{0, 0x5C}}},
                    Case{"\x1b[20;5~", {{0, 0x66}}}, Case{"\x1b[20;3~", {{0, 0x70}}},
                    Case{"\x1b[17~", {{0, 0x40}}}, Case{"\x1b[21~", {{0, 0x44}}},
                    Case{"\x1b[21;2~", {{0, 0x5D}}}, Case{"\x1b[23~", {{0, 0x85}}},
                    Case{"\x1b[24~", {{0, 0x86}}}, Case{"\x1b[24;2~", {{0, 0x88}}},
                    Case{"\x1b[24$", {{0, 0x88}}}, Case{"\x1b[23;5~", {{0, 0x89}}},
                    Case{"\x1b[24;3~", {{0, 0x8C}}}, Case{"\x1b[25~", {{0, 0x56}}},
                    Case{"\x1b[34~", {{0, 0x5D}}}, Case{"\x1b[12^", {{0, 0x5F}}}));

// The letter's case is lost with Alt: x and X give the same key. Literals are split where the next
// character is a hex digit, which would otherwise become part of the \x1b escape. A control byte
// such as 0x01 takes no Alt and leaves ESC a key of its own, but carriage return and 0x7F do
// combine.
INSTANTIATE_TEST_SUITE_P(AltPrefix, DecodesTo,
                         testing::Values(Case{"\x1bx", {{0, 0x2D}}}, Case{"\x1bX", {{0, 0x2D}}},
                                         Case{"\x1b"
                                              "a",
                                              {{0, 0x1E}}},
                                         Case{"\x1b"
                                              "1",
                                              {{0, 0x78}}},
                                         Case{"\x1b"
                                              "0",
                                              {{0, 0x81}}},
                                         Case{"\x1b-", {{0, 0x82}}}, Case{"\x1b=", {{0, 0x83}}},
                                         Case{"\x1b\x7f", {{0, 0x0E}}}, Case{"\x1b\r", {{0, 0x1C}}},
                                         Case{"\x1b\x01", {kEsc, {1, 0x1E}}}));

// When the wait ends, ESC with [ or O alone reads as an Alt key, while a sequence already into its
// parameters is dropped without a key.
INSTANTIATE_TEST_SUITE_P(LoneEsc, DecodesTo,
                         testing::Values(Case{"\x1b", {kEsc}}, Case{"\x1b\x1b", {kEsc, kEsc}},
                                         Case{"a\x1b", {{'a', 0x1E}, kEsc}},
                                         Case{"\x1b[", {{0, 0x1A}}}, Case{"\x1bO", {{0, 0x18}}},
                                         Case{"\x1b[1;", {}},
                                         Case{"\x1b\xc3\xa0", {kEsc, {0x85, 0}}}));

// Characters map to their code page 437 bytes. What has no place there, such as the euro sign, and
// what is malformed gives the bell key. A broken sequence must not swallow the byte that breaks
// it: 0xC3 before a gives one bell and then a. 0xC0 can start nothing, so C0 AF rings twice, while
// the overlong E0 80 AF rings once.
INSTANTIATE_TEST_SUITE_P(
    Utf8, DecodesTo,
    testing::Values(Case{"\xc3\xa0", {{0x85, 0}}}, Case{"\xc3\xa9", {{0x82, 0}}},
                    Case{"\xc3\x9f", {{0xE1, 0}}}, Case{"\xce\xb1", {{0xE0, 0}}},
                    Case{"\xc2\xb2", {{0xFD, 0}}}, Case{"\xe2\x98\xba", {{0x01, 0}}},
                    Case{"\xe2\x96\x91", {{0xB0, 0}}}, Case{"\xe2\x82\xac", {kBellKey}},
                    Case{"\xf0\x9f\x98\x80", {kBellKey}}, Case{"\x80", {kBellKey}},
                    Case{"\xc3"
                         "a",
                         {kBellKey, {'a', 0x1E}}},
                    Case{"\xc0\xaf", {kBellKey, kBellKey}}, Case{"\xe0\x80\xaf", {kBellKey}},
                    Case{"\xc3", {kBellKey}}, Case{"\xff", {kBellKey}}));

// Well-formed sequences that stand for no key vanish whole, without a bell or stray characters. A
// control byte inside a sequence ends it and still counts, so Ctrl+C gets through.
INSTANTIATE_TEST_SUITE_P(
    Mixed, DecodesTo,
    testing::Values(Case{"ab\x1b[Dc", {{'a', 0x1E}, {'b', 0x30}, kLeft, {'c', 0x2E}}},
                    Case{"\x1b[A\x1b[A", {kUp, kUp}}, Case{"\x1b[?1;2cx", {{'x', 0x2D}}},
                    Case{"\x1b[99~", {}}, Case{"\x1b[\x03", {{3, 0x2E}}},
                    Case{"\x1b[[\x03", {{3, 0x2E}}}, Case{"\x1b[27;5;13~", {}}));

TEST(KeyDecoder, LoneEscWaitsForMore) {
  KeyDecoder decoder;
  Key key;
  EXPECT_EQ(decoder.Next(key), KeyDecoder::Status::kEmpty);
  decoder.Push(27);
  EXPECT_EQ(decoder.Next(key), KeyDecoder::Status::kNeedMore);
  decoder.Flush();
  ASSERT_EQ(decoder.Next(key), KeyDecoder::Status::kKey);
  EXPECT_EQ(key, kEsc);
  EXPECT_EQ(decoder.Next(key), KeyDecoder::Status::kEmpty);
}

TEST(KeyDecoder, SequencesSplitAcrossReads) {
  for (std::string_view bytes : {"\x1b[1;5D"sv, "\x1bOD"sv, "\x1b[[A"sv, "\xe2\x98\xba"sv}) {
    std::vector<Key> whole = DecodeAll(bytes);
    KeyDecoder decoder;
    Key key;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
      decoder.Push(static_cast<uint8_t>(bytes[i]));
      // Every proper prefix has to answer kNeedMore: a key given too early would leave the
      // remaining bytes to be read as typed characters.
      EXPECT_EQ(decoder.Next(key), KeyDecoder::Status::kNeedMore) << i;
    }
    decoder.Push(static_cast<uint8_t>(bytes.back()));
    EXPECT_EQ(Drain(decoder), whole);
  }
}

// A run of parameters too long for any key is dropped at the same byte whether it arrives in one
// read or byte by byte; what follows it reads as typed characters.
TEST(KeyDecoder, OverlongSequenceIsCutAtTheSameByteHoweverItArrives) {
  // Of these 43 bytes the first 33, ESC, the bracket and 31 digits, give no key; the other ten are
  // typed characters.
  std::string bytes = "\x1b[" + std::string(40, '1') + "A";
  std::vector<Key> together = DecodeAll(bytes);
  KeyDecoder decoder;
  std::vector<Key> one_by_one;
  for (char c : bytes) {
    decoder.Push(static_cast<uint8_t>(c));
    // Draining after each byte makes the decoder decide with only the bytes so far, whereas
    // DecodeAll has them all in place before the first Next.
    for (Key k : Drain(decoder)) one_by_one.push_back(k);
  }
  EXPECT_EQ(one_by_one, together);
  EXPECT_EQ(together.size(), 10u);  // the nine parameters past the cut and the final A
}

TEST(KeyDecoder, EscThenLetterAfterTheWaitIsNoAltKey) {
  KeyDecoder decoder;
  Push(decoder, "\x1b");
  EXPECT_TRUE(Drain(decoder).empty());
  // Flush settles the ESC that is pending now, even though nobody takes the key before x arrives.
  // Without it the same two bytes would be Alt+X, {0, 0x2D}.
  decoder.Flush();
  Push(decoder, "x");
  EXPECT_EQ(Drain(decoder), (std::vector<Key>{kEsc, {'x', 0x2D}}));
}

TEST(KeyDecoder, TerminalEraseCharacterIsBackspace) {
  // The erase character given here adds to 0x7F and 0x08 and does not replace them.
  KeyDecoder decoder(0x15);
  Push(decoder, "\x15\x7f\x08");
  EXPECT_EQ(Drain(decoder), (std::vector<Key>{{8, 0x0E}, {8, 0x0E}, {8, 0x0E}}));
}

TEST(KeyDecoder, ClearForgetsPendingBytes) {
  KeyDecoder decoder;
  // Leaves one finished key that was not taken and one unfinished sequence; Clear has to drop
  // both, so that Next says kEmpty and not kNeedMore.
  Push(decoder, "a\x1b[");
  decoder.Clear();
  EXPECT_TRUE(decoder.empty());
  Key key;
  EXPECT_EQ(decoder.Next(key), KeyDecoder::Status::kEmpty);
}

}  // namespace
}  // namespace kc
