#include "convert/contact_values.hpp"

#include <algorithm>

namespace kc {
namespace {

struct WidthRow {
  std::string_view mode;
  int width;
};

constexpr WidthRow kReportWidths[] = {{"CW", 3},  {"RTTY", 3}, {"PKT", 3}, {"TOR", 3},
                                      {"SSB", 2}, {"FM", 2},   {"AM", 2}};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Characters after which the number reader expects a hexadecimal or octal prefix, or a type
// suffix, and refuses the text instead of reading it.
bool StartsRefusedNumber(char c) {
  return c == '.' || c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == '&';
}

}  // namespace

std::string_view CallText(std::string_view call) {
  return call.substr(0, call.find(' '));
}

std::optional<std::string_view> CenturyOf(std::string_view year) {
  if (StartsRefusedNumber(year[0]) && (year[1] == '%' || year[1] == '&')) return std::nullopt;
  // Blanks, signs, points and letters never make a number of 40 or more from two characters.
  bool nineteen = IsDigit(year[0]) && IsDigit(year[1]) && year[0] >= '4';
  return nineteen ? "19" : "20";
}

int ReportWidth(std::string_view mode_value) {
  for (const WidthRow& row : kReportWidths) {
    if (row.mode == mode_value) return row.width;
  }
  return 0;
}

std::string_view TrimmedReport(std::string_view report) {
  size_t end = report.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : report.substr(0, end + 1);
}

bool MeansNone(std::string_view field) {
  return std::all_of(field.begin(), field.end(), [](char c) { return c == ' '; }) ||
         std::all_of(field.begin(), field.end(), [](char c) { return c == '-'; });
}

std::string_view QslAnswer(std::string_view flag, char yes) {
  return flag.size() == 1 && flag[0] == yes ? "Y" : "N";
}

}  // namespace kc
