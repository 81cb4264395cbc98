#include "services/console/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kc {
namespace {

struct Case {
  float value;
  const char* text;
};

// The expected texts were worked out from each float's exact decimal expansion.
constexpr Case kCases[] = {
    {1.0f, " 1"},
    {10.0f, " 10"},
    {100.0f, " 100"},
    {1000000.0f, " 1000000"},
    {9999999.0f, " 9999999"},
    {10000000.0f, " 1E+07"},
    {12345678.0f, " 1.234568E+07"},
    {0.5f, " .5"},
    {-2.5f, "-2.5"},
    {0.0f, " 0"},
    {-0.0f, " 0"},
    {-1.0f, "-1"},
    {-12345678.0f, "-1.234568E+07"},
    // Rounding to seven digits, with a carry out of the first digit.
    {9999999.5f, " 1E+07"},  // the float is ten million itself
    {1e11f, " 1E+11"},       // 99999997952
    {0.01f, " .01"},         // 0.0099999997764...
    {1e-4f, " .0001"},       // 0.0000999999974...
    {1e-8f, " 1E-08"},       // 0.00000000999999993...
    {1234567.5f, " 1234568"},
    {8388607.5f, " 8388608"},
    {99999992.0f, " 9.999999E+07"},
    {16777216.0f, " 1.677722E+07"},
    {15000000512.0f, " 1.5E+10"},
    // Fractions: no zero before the point, E notation beyond seven places.
    {123456.7f, " 123456.7"},
    {123.456f, " 123.456"},
    {65536.5f, " 65536.5"},
    {0.1f, " .1"},
    {1.0f / 3.0f, " .3333333"},
    {2.0f / 3.0f, " .6666667"},
    {1e-7f, " .0000001"},
    {1.5e-7f, " 1.5E-07"},
    {7e-8f, " 7E-08"},
    {1.234567e-7f, " 1.234567E-07"},
    {1.2345675e-3f, " 1.234567E-03"},
    // The ends of the range.
    {std::numeric_limits<float>::max(), " 3.402823E+38"},
    {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
};

TEST(NumberText, Table) {
  for (const Case& c : kCases) {
    EXPECT_EQ(NumberText(c.value), c.text) << "value " << c.value;
  }
}

TEST(NumberText, WholeNumbersUpToSevenDigitsPrintAsTheyAre) {
  for (int v : {2, 9, 11, 99, 101, 4096, 65535, 999999, 1048576, 8388608, 9999998}) {
    EXPECT_EQ(NumberText(static_cast<float>(v)), " " + std::to_string(v));
    EXPECT_EQ(NumberText(static_cast<float>(-v)), "-" + std::to_string(v));
  }
}

TEST(NumberText, FormatSingleMatchesAndFitsItsBuffer) {
  for (const Case& c : kCases) {
    const NumberChars chars = FormatSingle(c.value);
    EXPECT_EQ(chars.view(), c.text);
    EXPECT_LT(chars.size, sizeof chars.data);
    const NumberChars printed = PrintedSingle(c.value);
    EXPECT_EQ(printed.view(), std::string(c.text) + " ");
    EXPECT_LE(printed.size, sizeof printed.data);
  }
}

// Past 2^24 floats are whole but no longer every whole number; the form changes at ten million.
TEST(NumberText, ShortcutForWholeNumbersAgreesWithTheGeneralRounding) {
  constexpr int64_t kLast = (int64_t{1} << 24) + 64;
  for (int64_t v = 0; v <= kLast; ++v) {
    for (float value : {static_cast<float>(v), -static_cast<float>(v)}) {
      const NumberChars fast = FormatSingle(value);
      const NumberChars general = FormatSingleGenerally(value);
      if (fast.view() != general.view()) {
        FAIL() << "value " << v << ": " << fast.view() << " against " << general.view();
      }
    }
  }
}

}  // namespace
}  // namespace kc
