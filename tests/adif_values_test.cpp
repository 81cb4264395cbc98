/*
 * Checks which dates, times and state codes are accepted as ADIF values, using tables of good and
 * bad text and printing the text of a failed refusal.
 */
#include "convert/adif_values.hpp"

#include <gtest/gtest.h>

namespace kc {
namespace {

TEST(AdifValues, Dates) {
  // The range starts at 1930, so 19291231 is refused. February 29 follows the century rule: 2000
  // has it, 2100 does not.
  struct Case {
    std::string_view date;
    bool valid;
  } cases[] = {
      {"19960512", true},  {"19300101", true},  {"19291231", false}, {"19960229", true},
      {"19970229", false}, {"20000229", true},  {"21000229", false}, {"19960431", false},
      {"19960131", true},  {"19961301", false}, {"19960001", false}, {"19960100", false},
      {"1996051 ", false}, {"20 60512", false}, {"1996-5-1", false}, {"199605120", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAdifDate(c.date), c.valid) << c.date;
}

TEST(AdifValues, TimesAndStates) {
  for (std::string_view time : {"0000", "2359", "1432", "0959"}) EXPECT_TRUE(IsAdifTime(time));
  for (std::string_view time : {"2400", "2360", "12  ", " 123", "12:3", "143", "-100"}) {
    EXPECT_FALSE(IsAdifTime(time)) << time;
  }
  for (std::string_view state : {"MI", "m1", "07", "Zz"}) EXPECT_TRUE(IsStateCode(state));
  // A code is exactly two ASCII letters or digits, in either case.
  for (std::string_view state : {"<>", "?1", "M ", "M", "MIC", "\xc8I"}) {
    EXPECT_FALSE(IsStateCode(state)) << state;
  }
}

}  // namespace
}  // namespace kc
