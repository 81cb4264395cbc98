/*
 * Checks the rules for single fields of a log record directly, without running the program. Text
 * functions cut, trim or judge a field by its exact bytes, and CenturyOf can also refuse a year by
 * giving no value. BandOf and ModeOf return a table row or null, and the mode's row also gives the
 * width of the signal reports.
 */
#include "convert/contact_values.hpp"

#include <gtest/gtest.h>

#include <string>

#include "convert/band_mode_tables.hpp"

namespace kc {
namespace {

TEST(CallText, EndsAtTheFirstBlankOnly) {
  // The case with zero bytes states its length, since a view made from the bare literal would end
  // at the first zero.
  struct Case {
    std::string_view field, call;
  } cases[] = {
      {"Q1ABC     ", "Q1ABC"},
      {"Q1ABCDEFGH", "Q1ABCDEFGH"},
      {"Q1AB XYZ  ", "Q1AB"},
      {" Q1ABC    ", ""},
      {std::string_view("Q1A\0\0\0\0\0\0\0", 10), std::string_view("Q1A\0\0\0\0\0\0\0", 10)},
  };
  for (const auto& c : cases) EXPECT_EQ(CallText(c.field), c.call) << c.field;
}

// Against the plain search, so that a faster one finds the same blank: bytes next to a blank in
// value (0x1F, 0x21, 0xA0) and zero are not taken for it, at any place in fields of any width.
TEST(CallText, FindsTheFirstBlankAmongLookAlikeBytes) {
  for (char other : {'A', '!', '\x1F', '\xA0', '\0'}) {
    for (size_t width = 0; width <= 20; ++width) {
      // `blank` equal to `width` stands for a field with no blank, where the whole field is the
      // call.
      for (size_t blank = 0; blank <= width; ++blank) {
        std::string field(width, other);
        if (blank < width) field[blank] = ' ';
        // A second blank two places on catches a search that finds a later one: width 10 and blank
        // 3 put blanks at 3 and 5, and the call is three bytes.
        if (blank + 2 < width) field[blank + 2] = ' ';
        const std::string_view view = field;
        EXPECT_EQ(CallText(view), view.substr(0, view.find(' ')))
            << "width " << width << ", blank at " << blank << ", byte " << int{other};
      }
    }
  }
}

TEST(CenturyOf, ReadsTheYearAsANumber) {
  struct Case {
    std::string_view year;
    // No value means the year is refused, which is not the same as falling back to "20" as "AB"
    // does.
    std::optional<std::string_view> century;
  } cases[] = {
      {"94", "19"},         {"05", "20"},         {"39", "20"},         {"40", "19"},
      {"99", "19"},         {"  ", "20"},         {"4 ", "20"},         {" 9", "20"},
      {"-5", "20"},         {".5", "20"},         {"AB", "20"},         {"4E", "20"},
      {"E%", std::nullopt}, {".&", std::nullopt}, {"d%", std::nullopt}, {"&&", std::nullopt},
      {"5%", "20"},         {"%&", "20"},
  };
  for (const auto& c : cases) EXPECT_EQ(CenturyOf(c.year), c.century) << c.year;
}

TEST(ContactValues, NoneMarkersTrimmingAndQsl) {
  EXPECT_TRUE(MeansNone("      "));
  EXPECT_TRUE(MeansNone("------"));
  // Dashes and blanks mixed do not mean none: the field must be one or the other throughout.
  EXPECT_FALSE(MeansNone("---   "));
  EXPECT_FALSE(MeansNone("JN45  "));
  EXPECT_EQ(WithoutTrailingBlanks("599   "), "599");
  EXPECT_EQ(WithoutTrailingBlanks("      "), "");
  // Only the end is trimmed; leading and inner blanks stay.
  EXPECT_EQ(WithoutTrailingBlanks(" 5 9  "), " 5 9");
  EXPECT_EQ(QslAnswer("S", 'S'), "Y");
  // The flag must match in case too; any other byte answers "N".
  EXPECT_EQ(QslAnswer("s", 'S'), "N");
  EXPECT_EQ(QslAnswer("R", 'R'), "Y");
  EXPECT_EQ(QslAnswer(" ", 'R'), "N");
}

TEST(BandAndModeTables, MatchExactBytesOnly) {
  struct Case {
    std::string_view band_code, band, mode_code, mode;
  } cases[] = {
      {"1.8", "160M", "CW ", "CW"},   {"7  ", "40M", "SSB", "SSB"},
      {"220", "1.25M", "AMT", "TOR"}, {"24K", "1.25CM", "RTY", "RTTY"},
      {"78K", "4MM", "PKT", "PKT"},   {"50 ", "6M", "FM ", "FM"},
      {"5K7", "6CM", "AM ", "AM"},    {std::string_view("7\0\0", 3), "", "cw ", ""},
      {"07 ", "", "CW", ""},          {"7.0", "", "ssb", ""},
      {"1.9", "", "SXB", ""},         {"2K4", "", "CWX", ""},
  };
  // Turns a null row into empty text, so that a code of no row can be listed with "" as its value.
  auto value = [](const CodeValue* row) { return row ? row->value : std::string_view(); };
  for (const auto& c : cases) {
    EXPECT_EQ(value(BandOf(c.band_code)), c.band) << c.band_code;
    EXPECT_EQ(value(ModeOf(c.mode_code)), c.mode) << c.mode_code;
  }
}

TEST(BandAndModeTables, ModeGivesTheReportWidth) {
  struct Case {
    std::string_view mode_code;
    int width;
  } cases[] = {{"CW ", 3}, {"RTY", 3}, {"PKT", 3}, {"AMT", 3}, {"SSB", 2}, {"FM ", 2}, {"AM ", 2}};
  // The row is used without a null check, so each code listed must be in the table.
  for (const auto& c : cases) EXPECT_EQ(ModeOf(c.mode_code)->report_width, c.width) << c.mode_code;
  EXPECT_EQ(BandOf("14 ")->report_width, 0);
}

}  // namespace
}  // namespace kc
