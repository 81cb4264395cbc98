#include "convert/band_mode_tables.hpp"

namespace kc {
namespace {

constexpr size_t kCodeLength = 3;

// For the gigahertz bands a K stands in for the decimal point: 1K3 is 1.3 GHz.
constexpr CodeValue kBandTable[] = {
    {"1.8", "160M"}, {"3.5", "80M"},   {"7  ", "40M"},    {"10 ", "30M"},  {"14 ", "20M"},
    {"18 ", "17M"},  {"21 ", "15M"},   {"24 ", "12M"},    {"28 ", "10M"},  {"50 ", "6M"},
    {"144", "2M"},   {"220", "1.25M"}, {"432", "70CM"},   {"1K3", "23CM"}, {"2K3", "13CM"},
    {"5K7", "6CM"},  {"10K", "3CM"},   {"24K", "1.25CM"}, {"47K", "6MM"},  {"78K", "4MM"},
};

// The mode decides how many characters of each report count.
constexpr CodeValue kModeTable[] = {
    {"CW ", "CW", 3},   {"SSB", "SSB", 2}, {"AM ", "AM", 2},  {"FM ", "FM", 2},
    {"RTY", "RTTY", 3}, {"PKT", "PKT", 3}, {"AMT", "TOR", 3},
};

// Each code is a whole field; a known mode's reports are pieces of 2 or 3 characters, as a
// width of 0 is what an unknown mode has.
template <size_t kRows>
constexpr bool CodesOfThree(const CodeValue (&table)[kRows]) {
  for (const CodeValue& row : table) {
    if (row.code.size() != kCodeLength) return false;
  }
  return true;
}
constexpr bool ReportsOfTwoOrThree() {
  for (const CodeValue& row : kModeTable) {
    if (row.report_width != 2 && row.report_width != 3) return false;
  }
  return true;
}
static_assert(CodesOfThree(kBandTable) && CodesOfThree(kModeTable) && ReportsOfTwoOrThree());

// The codes differ from each other, so the first equal code is the only one. Every code has
// three characters, so each row is compared in three comparisons of a character, not in a call.
template <size_t kRows>
const CodeValue* Lookup(const CodeValue (&table)[kRows], std::string_view code) {
  if (code.size() != kCodeLength) return nullptr;
  for (const CodeValue& row : table) {
    if (row.code[0] == code[0] && row.code[1] == code[1] && row.code[2] == code[2]) return &row;
  }
  return nullptr;
}

}  // namespace

const CodeValue* BandOf(std::string_view band_code) {
  return Lookup(kBandTable, band_code);
}

const CodeValue* ModeOf(std::string_view mode_code) {
  return Lookup(kModeTable, mode_code);
}

}  // namespace kc
