/*
 * Checks how one line of ADIF text is built by chained calls that add their pieces to the same
 * SpecifierText. A value of a size that its piece does not take, or a piece with no room left,
 * ends the line there, and later calls add nothing. The tests compare the whole text after a
 * chain, so a piece that is lost or half written shows.
 */
#include "convert/adif_specifier.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kc {
namespace {

// Every length a piece takes, with bytes that differ from case to case.
TEST(SpecifierText, LengthTextAndValueOfEveryLength) {
  for (size_t n = 0; n <= 16; ++n) {
    std::string value;
    // The first letter moves with the length: "b" for 1, "cd" for 2, "def" for 3.
    for (size_t i = 0; i < n; ++i) value += static_cast<char>('a' + (n + i) % 26);
    SpecifierText line;
    line.Specifier<"comment", 16>(value).Tag<"eor">();
    EXPECT_EQ(line.text(), "<comment:" + std::to_string(n) + ">" + value + "<eor>") << n;
  }
}

// Fixed takes only a value of exactly its size, Specifier any length up to it: JN45 cuts the first
// line and goes into the second with length 4.
TEST(SpecifierText, ValueOfAnotherSizeCutsTheLine) {
  struct Case {
    std::string_view value;
    std::string_view fixed_line, specifier_line;
  } cases[] = {
      {"JN45OL", "<call:2>Q1<gridsquare:6>JN45OL<eor>", "<call:2>Q1<gridsquare:6>JN45OL<eor>"},
      {"JN45", "<call:2>Q1", "<call:2>Q1<gridsquare:4>JN45<eor>"},
      {"JN45OLX", "<call:2>Q1", "<call:2>Q1"},
      {"", "<call:2>Q1", "<call:2>Q1<gridsquare:0><eor>"},
  };
  for (const auto& c : cases) {
    SpecifierText fixed;
    fixed.Specifier<"call", 10>("Q1").Fixed<"gridsquare", 6>(c.value).Tag<"eor">();
    EXPECT_EQ(fixed.text(), c.fixed_line) << c.value;
    SpecifierText specifier;
    specifier.Specifier<"call", 10>("Q1").Specifier<"gridsquare", 6>(c.value).Tag<"eor">();
    EXPECT_EQ(specifier.text(), c.specifier_line) << c.value;
  }
}

TEST(SpecifierText, PiecesFollowEachOther) {
  SpecifierText line;
  line.Specifier<"call", 10>("Q1ABCDEFGH")
      .Fixed<"time_on", 4>("1234")
      .Specifier<"band", 6>("1.25CM")
      .Fixed<"qsl_sent", 1>("Y")
      .Opening<"qso_date", 8>();
  EXPECT_EQ(line.text(),
            "<call:10>Q1ABCDEFGH<time_on:4>1234<band:6>1.25CM<qsl_sent:1>Y<qso_date:8>");
}

// A piece that would not fit is left out, and so is everything after it, even what would fit.
TEST(SpecifierText, FullLineLeavesTheRestOut) {
  SpecifierText line;
  const std::string comment(12, 'c');
  // Each piece is 12 characters of specifier and 12 of value: ten make 240, and the eleventh,
  // which would make 264, is refused.
  for (int i = 0; i < 11; ++i) line.Fixed<"comment", 12>(comment);
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "<comment:12>" + comment;
  EXPECT_EQ(line.text(), ten);
  line.Specifier<"band", 6>("6M").Tag<"eor">();
  EXPECT_EQ(line.text(), ten);
}

}  // namespace
}  // namespace kc
