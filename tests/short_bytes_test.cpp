#include "util/short_bytes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kc {
namespace {

// Against a plain byte loop, at every length and at places of every alignment: the n bytes
// arrive in order and nothing around them changes.
TEST(CopyShort, CopiesExactlyTheBytesAsked) {
  std::string from(40, '\0');
  for (size_t i = 0; i < from.size(); ++i) from[i] = static_cast<char>(0x41 + i);
  for (size_t n = 0; n <= kShortCopyMost; ++n) {
    for (size_t at = 0; at < 8; ++at) {
      std::string copied(40, '\xA5');
      std::string expected = copied;
      CopyShort(copied.data() + at, from.data() + 7 - at, n);
      for (size_t i = 0; i < n; ++i) expected[at + i] = from[7 - at + i];
      EXPECT_EQ(copied, expected) << "n " << n << ", at " << at;
    }
  }
}

// The first byte is the lowest, on a machine of either byte order, from any place.
TEST(LittleEndianWord, FirstByteLowest) {
  const char bytes[] = "\x01\x02\x03\x04\x05\x06\x07\x08\xFF\x80\x00\x7F\xA5\x5A\x11\xEE";
  EXPECT_EQ(LittleEndianWord(bytes), 0x0807060504030201u);
  EXPECT_EQ(LittleEndianWord(bytes + 8), 0xEE115AA57F0080FFu);
  EXPECT_EQ(LittleEndianWord(bytes + 5), 0xA57F0080FF080706u);
}

}  // namespace
}  // namespace kc
