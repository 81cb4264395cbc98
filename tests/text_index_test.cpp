/*
 * Checks that TextIndex finds a row by its exact bytes, NULs and length included, and gives kNone
 * for other texts. The index is built at compile time from the same table the tests walk.
 */
#include "convert/text_index.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace kc {
namespace {

using namespace std::string_view_literals;

constexpr std::array<std::string_view, 9> kTexts = {
    ""sv, "A"sv, "AB"sv, "ABC"sv, "ABCD"sv, "ABCDE"sv, "ABCDEF"sv, "ABCDEFG"sv, "7\0\0"sv};
constexpr TextIndex<kTexts.size(), 5> kIndex{kTexts};

TEST(TextIndex, FindsEveryRowByItsExactBytes) {
  for (size_t row = 0; row < kTexts.size(); ++row) {
    EXPECT_EQ(kIndex.Find(kTexts[row]), static_cast<int>(row)) << kTexts[row];
  }
}

TEST(TextIndex, TextsThatDifferInAnyByteOrInLengthAreAbsent) {
  const std::string_view absent[] = {
      "a"sv,    "ABc"sv,     "ABCX"sv,    "ABCDEFGH"sv, "BCD"sv,
      " ABC"sv, "ABC "sv,    "7\0"sv,     "7\0\0\0"sv,  "7  "sv,
      "\0"sv,   "ABDCEFG"sv, "XBCDEFG"sv, "ABCDEFX"sv,  "ABCDEFGHIJK"sv,
  };
  for (std::string_view text : absent) {
    EXPECT_EQ(kIndex.Find(text), kIndex.kNone) << std::string(text);
  }
}

TEST(TextIndex, KeysOfEqualTextsAreEqualAndOfLongTextsMatchNothing) {
  EXPECT_EQ(TextKey("SSB"), TextKey(std::string("SSB")));
  EXPECT_NE(TextKey("SS"), TextKey("SS\0"sv));
  // Texts of eight characters share one key whatever they hold. The table's texts have at most
  // seven, and none may have that key, or a long text could be taken for a row.
  EXPECT_EQ(TextKey("ABCDEFGH"), TextKey("12345678"));
  for (std::string_view text : kTexts) EXPECT_NE(TextKey(text), TextKey("ABCDEFGH"));
}

}  // namespace
}  // namespace kc
