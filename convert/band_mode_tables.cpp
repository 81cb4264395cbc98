#include "convert/band_mode_tables.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "util/compat.hpp"

namespace kc {
namespace {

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

static_assert(compat::AllOf(kBandTable,
                            [](const CodeValue& row) { return row.value.size() <= kLongestBand; }));
static_assert(compat::AllOf(kModeTable,
                            [](const CodeValue& row) { return row.value.size() <= kLongestMode; }));
// The contact line writes a known mode's reports as pieces of these two widths.
static_assert(compat::AllOf(kModeTable, [](const CodeValue& row) {
  return row.report_width == 2 || row.report_width == 3;
}));

// A code's three bytes as one number, made the same way on every machine: one comparison per
// row, and a scan that stops at its row without a guess at each byte.
constexpr uint32_t CodeNumber(std::string_view code) {
  return uint32_t{static_cast<uint8_t>(code[0])} << 16 |
         uint32_t{static_cast<uint8_t>(code[1])} << 8 | uint32_t{static_cast<uint8_t>(code[2])};
}

template <size_t kRows>
constexpr std::array<uint32_t, kRows> NumbersOf(const CodeValue (&table)[kRows]) {
  std::array<uint32_t, kRows> numbers{};
  for (size_t row = 0; row < kRows; ++row) numbers[row] = CodeNumber(table[row].code);
  return numbers;
}

constexpr auto kBandNumbers = NumbersOf(kBandTable);
constexpr auto kModeNumbers = NumbersOf(kModeTable);

// The codes differ from each other, so the first equal code is the only one.
template <size_t kRows>
const CodeValue* Lookup(const CodeValue (&table)[kRows], const std::array<uint32_t, kRows>& numbers,
                        std::string_view code) {
  if (code.size() != 3) return nullptr;
  const uint32_t number = CodeNumber(code);
  for (size_t row = 0; row < kRows; ++row) {
    if (numbers[row] == number) return &table[row];
  }
  return nullptr;
}

}  // namespace

const CodeValue* BandOf(std::string_view band_code) {
  return Lookup(kBandTable, kBandNumbers, band_code);
}

const CodeValue* ModeOf(std::string_view mode_code) {
  return Lookup(kModeTable, kModeNumbers, mode_code);
}

}  // namespace kc
