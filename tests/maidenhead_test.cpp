// Which locator texts are Maidenhead locators.

#include "convert/maidenhead.hpp"

#include <gtest/gtest.h>

namespace kc {
namespace {

// Pairs of letters and digits alternate, two to four pairs after "JN" alone is also enough, and
// capitals and small letters may be mixed.
TEST(Maidenhead, LocatorsOfTwoToEightCharacters) {
  for (const char* locator : {"JN", "JN45", "JN45OL", "JN45OL12", "jn45ol", "Jn45oL", "AA00AA",
                              "RR99XX", "AA00aa00", "IO91wm"}) {
    EXPECT_TRUE(IsMaidenhead(locator)) << locator;
  }
}

// "S" lies past the first pair's last letter "R", and "Y" past the third pair's "X"; blanks are
// not trimmed.
TEST(Maidenhead, AnythingElse) {
  for (const char* locator :
       {"", "J", "JN4", "JN45O", "JN45OL1", "JN45OL123", "SA00AA", "JS00AA", "IN92XY", "JN44ZZ",
        "JN45  ", " JN45", "45JN", "JNA5", "JN45O5", "JN45OLA1", "----", "JN-45", "J\x85"}) {
    EXPECT_FALSE(IsMaidenhead(locator)) << locator;
  }
}

}  // namespace
}  // namespace kc
