// The stand-ins for what an older C++ library lacks give what the library's own give.

#include "util/compat.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kc::test {
namespace {

std::string Scientific(float value, int precision, bool fallback) {
  // The longest text expected here, 0.1F with 20 decimals, takes 26 characters, so no case can
  // fail for lack of room.
  char buf[200];
  const auto result =
      fallback ? compat::fallback::ScientificChars(buf, buf + sizeof buf, value, precision)
               : compat::ScientificChars(buf, buf + sizeof buf, value, precision);
  EXPECT_EQ(result.ec, std::errc());
  // The text's end is taken from `ptr`, so nothing here relies on a closing zero byte.
  return std::string(buf, result.ptr);
}

TEST(Compat, ScientificCharsAsTheLibraryWritesThem) {
  struct Case {
    float value;
    int precision;
    const char* text;
  };
  // 0.1F with 20 decimals shows the float's exact value rather than 0.1. 16777217 has no float of
  // its own and becomes 16777216, and precision 0 leaves out the point as well.
  const Case cases[] = {
      {1.0F, 2, "1.00e+00"},
      {123456.0F, 3, "1.235e+05"},
      {0.1F, 20, "1.00000001490116119385e-01"},
      {3.0e-30F, 4, "3.0000e-30"},
      {16777217.0F, 0, "2e+07"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Scientific(c.value, c.precision, true), c.text) << c.text;
    EXPECT_EQ(Scientific(c.value, c.precision, false), c.text) << c.text;
  }
}

TEST(Compat, ScientificCharsRefusesTooLittleRoom) {
  char buf[4];
  // 1.5F with three decimals is "1.500e+00", nine characters for a buffer of four.
  const auto result = compat::fallback::ScientificChars(buf, buf + sizeof buf, 1.5F, 3);
  EXPECT_EQ(result.ec, std::errc::value_too_large);
  EXPECT_EQ(result.ptr, buf + sizeof buf);
}

TEST(Compat, MakeUniqueForOverwriteGivesTheRoomAsked) {
  std::unique_ptr<char[]> made_by[] = {compat::fallback::MakeUniqueForOverwrite<char[]>(3),
                                       compat::MakeUniqueForOverwrite<char[]>(3)};
  // Only the first and last elements are written and read: the middle one has no value yet, and
  // reading it would be undefined.
  for (std::unique_ptr<char[]>& made : made_by) {
    made[0] = 'a';
    made[2] = 'c';
    EXPECT_EQ(made[0] + made[2], 'a' + 'c');
  }
}

}  // namespace
}  // namespace kc::test
