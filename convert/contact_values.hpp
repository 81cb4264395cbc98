#pragma once
// The values of a contact line that are derived from the record rather than copied. Defined
// here, so that the contact line is formatted without a call per value.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kc {

// The characters of the call field before its first blank; only a blank ends it.
inline std::string_view CallText(std::string_view call) {
  return call.substr(0, call.find(' '));
}

// After one of ".EeDd&" the number reader expects a hexadecimal or octal prefix or a type
// suffix, and with "%" or "&" next it refuses the text instead of reading it.
inline bool YearRefused(char first, char second) {
  const bool prefix =
      first == '.' || first == 'E' || first == 'e' || first == 'D' || first == 'd' || first == '&';
  return prefix && (second == '%' || second == '&');
}
// The error that a refused year raises: the number reader's type mismatch.
inline constexpr uint16_t kYearRefusedError = 13;

// "19" or "20" from the two year characters read as a number (40 and above: "19"); nothing
// when the number reader refuses them. Blanks, signs, points and letters never make a number
// of 40 or more from two characters.
inline std::optional<std::string_view> CenturyOf(std::string_view year) {
  if (YearRefused(year[0], year[1])) return std::nullopt;
  const bool nineteen = year[0] >= '4' && year[0] <= '9' && year[1] >= '0' && year[1] <= '9';
  return nineteen ? "19" : "20";
}

// A field without its trailing blanks: a report whose mode is unknown.
inline std::string_view WithoutTrailingBlanks(std::string_view field) {
  size_t end = field.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : field.substr(0, end + 1);
}

// A field without its padding: trailing blanks and NUL bytes. The ADIF 3 values.
inline std::string_view WithoutPadding(std::string_view field) {
  size_t end = field.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string_view::npos ? std::string_view() : field.substr(0, end + 1);
}

// A locator or comment of nothing but blanks, or nothing but "-", means none.
inline bool MeansNone(std::string_view field) {
  if (field.empty()) return true;
  if (field[0] != ' ' && field[0] != '-') return false;
  for (char c : field) {
    if (c != field[0]) return false;
  }
  return true;
}

// "Y" when the flag is exactly `yes`, else "N".
inline std::string_view QslAnswer(std::string_view flag, char yes) {
  return flag.size() == 1 && flag[0] == yes ? "Y" : "N";
}

}  // namespace kc
