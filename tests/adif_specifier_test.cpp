#include "convert/adif_specifier.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kc {
namespace {

// A value taken as the start of its field gives the same specifier as the value by itself,
// whatever the field holds past it.
TEST(SpecifierText, PrefixOfAFieldIsTheValueAlone) {
  struct Case {
    std::string_view field;
    size_t length;
    std::string_view line;
  } cases[] = {
      {"Q1ABC     ", 5, "<call:5>Q1ABC<eor>"},
      {"Q1ABCDEFGH", 10, "<call:10>Q1ABCDEFGH<eor>"},
      {" Q1ABC    ", 0, "<call:0><eor>"},
      {"Q1AB XYZ  ", 4, "<call:4>Q1AB<eor>"},
      // Fields of other widths; each value differs from the cases before at every place, so
      // that a byte left unwritten cannot be one that an earlier case put there.
      {"K2Z", 3, "<call:3>K2Z<eor>"},
      {"W3MNOP", 6, "<call:6>W3MNOP<eor>"},
      {"Y4RSTUVWXYZ", 9, "<call:9>Y4RSTUVWX<eor>"},
      {"Q1ABCDEFGHIJ", 11, ""},  // longer than the piece takes
  };
  for (const auto& c : cases) {
    SpecifierText line;
    line.Prefix<"call", 10>(c.field, c.length).Tag<"eor">();
    EXPECT_EQ(line.text(), c.line) << c.field;
  }
}

TEST(SpecifierText, PiecesFollowEachOther) {
  // A padded specifier's storage holds more than the specifier: only the specifier is kept.
  constexpr char kPadded[16] = {'<', 'm', 'o', 'd', 'e', ':', '2', '>', 'C', 'W', 'X', 'X'};
  constexpr char kBand[16] = "<band:4>160M";
  SpecifierText line;
  line.Prefix<"rst_sent", 6>("59    ", 2)
      .Padded(std::span<const char, 16>(kBand), 12)
      .Padded(std::span<const char, 16>(kPadded), 10)
      .Fixed<"time_on", 4>("1234")
      .Prefix<"rst_rcvd", 6>("599   ", 3)
      .Tag<"eor">();
  EXPECT_EQ(line.text(), "<rst_sent:2>59<band:4>160M<mode:2>CW<time_on:4>1234<rst_rcvd:3>599<eor>");
}

// A piece left out leaves no byte behind, however its bytes were put.
TEST(SpecifierText, PieceKeptOnlyWhenAsked) {
  struct Case {
    bool keep;
    std::string_view value;
    std::string_view line;
  } cases[] = {
      {true, "JN45OL", "<gridsquare:6>JN45OL<eor>"},
      {false, "JN45OL", "<eor>"},
      {true, "IO91", "<gridsquare:4>IO91<eor>"},  // a field of another width, other letters
      {false, "IO91", "<eor>"},
  };
  for (const auto& c : cases) {
    SpecifierText line;
    line.FixedIf<"gridsquare", 6>(c.keep, c.value).Tag<"eor">();
    EXPECT_EQ(line.text(), c.line) << c.keep << " " << c.value;
  }
}

// A piece that would not fit is left out, and so is everything after it, even what would fit.
TEST(SpecifierText, FullLineLeavesTheRestOut) {
  SpecifierText line;
  const std::string comment(12, 'c');
  for (int i = 0; i < 11; ++i) line.Prefix<"comment", 12>(comment, 12);
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "<comment:12>" + comment;
  EXPECT_EQ(line.text(), ten);
  constexpr char kBand[16] = "<band:2>6M";
  line.Padded(std::span<const char, 16>(kBand), 10).Tag<"eor">();
  EXPECT_EQ(line.text(), ten);
}

}  // namespace
}  // namespace kc
