/*
 * Checks fixed-width text by cutting it into digit groups and comparing their numbers with
 * calendar or clock limits. A group with a non-digit becomes -1, which falls below each lower
 * limit.
 */
#include "convert/adif_values.hpp"

#include <algorithm>

namespace kc {
namespace {

constexpr int kFirstYear = 1930;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetterOrDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The digits as a number; -1 when one of them is not a digit.
int Number(std::string_view digits) {
  if (!std::all_of(digits.begin(), digits.end(), IsDigit)) return -1;
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysIn(int month, int year) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Needs a month of 1 to 12, as it indexes the table with month - 1.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool IsAdifDate(std::string_view date) {
  // The exact length keeps the substr positions in range and Number's result within four digits.
  if (date.size() != 8) return false;
  const int year = Number(date.substr(0, 4));
  const int month = Number(date.substr(4, 2));
  const int day = Number(date.substr(6, 2));
  // The month must pass before DaysIn uses it. 19000229 passes here only with a later year: 1930
  // is the earliest.
  if (year < kFirstYear || month < 1 || month > 12) return false;
  return day >= 1 && day <= DaysIn(month, year);
}

bool IsAdifTime(std::string_view time) {
  if (time.size() != 4) return false;
  const int hours = Number(time.substr(0, 2));
  const int minutes = Number(time.substr(2, 2));
  return hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59;
}

bool IsStateCode(std::string_view state) {
  // Letters count in either case, ASCII only.
  return state.size() == 2 && std::all_of(state.begin(), state.end(), IsLetterOrDigit);
}

}  // namespace kc
