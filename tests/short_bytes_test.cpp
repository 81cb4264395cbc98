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

}  // namespace
}  // namespace kc
