#pragma once
// What ADIF 3 takes as a date, a time of day and a state code.

#include <string_view>

namespace kc {

// "YYYYMMDD" of a real day from 1930-01-01 on.
bool IsAdifDate(std::string_view date);
// "HHMM" of a real time of day: hours 00 to 23, minutes 00 to 59.
bool IsAdifTime(std::string_view time);
// Two letters or digits, as the codes of a primary subdivision are.
bool IsStateCode(std::string_view state);

}  // namespace kc
