#pragma once
// The values of a contact line that are derived from the record rather than copied.

#include <optional>
#include <string_view>

namespace kc {

// The characters of the call field before its first blank; only a blank ends it.
std::string_view CallText(std::string_view call);

// "19" or "20" from the two year characters read as a number (40 and above: "19"); nothing
// when the number reader refuses them.
std::optional<std::string_view> CenturyOf(std::string_view year);

// How many characters of a report the mode's value takes: 3, 2, or 0 for a mode the table
// does not hold.
int ReportWidth(std::string_view mode_value);

// The report field without its trailing blanks, for a contact whose mode is unknown.
std::string_view TrimmedReport(std::string_view report);

// A locator or comment of nothing but blanks, or nothing but "-", means none.
bool MeansNone(std::string_view field);

// "Y" when the flag is exactly `yes`, else "N".
std::string_view QslAnswer(std::string_view flag, char yes);

}  // namespace kc
