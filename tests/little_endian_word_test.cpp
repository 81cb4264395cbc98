#include "bench/little_endian_word.hpp"

#include <gtest/gtest.h>

namespace kc::bench {
namespace {

// The first byte is the lowest, on a machine of either byte order, from any place.
TEST(LittleEndianWord, FirstByteLowest) {
  const char bytes[] = "\x01\x02\x03\x04\x05\x06\x07\x08\xFF\x80\x00\x7F\xA5\x5A\x11\xEE";
  EXPECT_EQ(LittleEndianWord(bytes), 0x0807060504030201u);
  EXPECT_EQ(LittleEndianWord(bytes + 8), 0xEE115AA57F0080FFu);
  EXPECT_EQ(LittleEndianWord(bytes + 5), 0xA57F0080FF080706u);
}

}  // namespace
}  // namespace kc::bench
