#include "convert/adif_line.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kc {
namespace {

// Every length, with bytes of any value in the value.
TEST(AdifLine, SpecifiersOfEveryLength) {
  for (size_t n = 0; n <= 120; ++n) {
    std::string value;
    for (size_t i = 0; i < n; ++i) value += static_cast<char>((n + i) * 37 % 256);
    AdifLine line;
    line.Field("comment", value);
    line.Tag("eor");
    EXPECT_EQ(line.text(), "<comment:" + std::to_string(n) + ">" + value + "<eor>") << n;
  }
}

TEST(AdifLine, OpeningAloneAndClear) {
  AdifLine line;
  line.Field("call", "Q1");
  line.Opening("qso_date", 8);
  EXPECT_EQ(line.text(), "<call:2>Q1<qso_date:8>");
  line.Clear();
  line.Tag("eor");
  EXPECT_EQ(line.text(), "<eor>");
}

// A line never outgrows its buffer: it ends before the first piece that does not fit.
TEST(AdifLine, PieceThatDoesNotFitEndsTheLine) {
  AdifLine line;
  const std::string value(400, 'x');
  line.Field("a", value);
  line.Field("b", value);
  line.Field("c", value);
  line.Tag("eor");
  const std::string one = "<a:400>" + value;
  EXPECT_EQ(line.text(), one + "<b:400>" + value);
  line.Clear();
  line.Tag("eor");
  EXPECT_EQ(line.text(), "<eor>");
}

}  // namespace
}  // namespace kc
