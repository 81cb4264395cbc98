#include "convert/band_mode_tables.hpp"

#include <array>

#include "convert/text_index.hpp"

namespace kc {
namespace {

struct CodeRow {
  std::string_view code;  // exactly three bytes, blanks included
  std::string_view value;
  int report_width = 0;
};

// For the gigahertz bands a K stands in for the decimal point: 1K3 is 1.3 GHz.
constexpr CodeRow kBandTable[] = {
    {"1.8", "160M"}, {"3.5", "80M"},   {"7  ", "40M"},    {"10 ", "30M"},  {"14 ", "20M"},
    {"18 ", "17M"},  {"21 ", "15M"},   {"24 ", "12M"},    {"28 ", "10M"},  {"50 ", "6M"},
    {"144", "2M"},   {"220", "1.25M"}, {"432", "70CM"},   {"1K3", "23CM"}, {"2K3", "13CM"},
    {"5K7", "6CM"},  {"10K", "3CM"},   {"24K", "1.25CM"}, {"47K", "6MM"},  {"78K", "4MM"},
};

// The mode decides how many characters of each report count.
constexpr CodeRow kModeTable[] = {
    {"CW ", "CW", 3},   {"SSB", "SSB", 2}, {"AM ", "AM", 2},  {"FM ", "FM", 2},
    {"RTY", "RTTY", 3}, {"PKT", "PKT", 3}, {"AMT", "TOR", 3},
};

template <size_t kRows>
consteval std::array<std::string_view, kRows> CodesOf(const CodeRow (&table)[kRows]) {
  std::array<std::string_view, kRows> codes;
  for (size_t row = 0; row < kRows; ++row) codes[row] = table[row].code;
  return codes;
}

template <size_t... kRow>
consteval std::array<CodeValue, sizeof...(kRow)> ValuesOf(std::string_view name,
                                                          const CodeRow* table,
                                                          std::index_sequence<kRow...>) {
  return {CodeValue(name, table[kRow].value, table[kRow].report_width)...};
}

// The codes differ from each other, so the first equal code is the only one.
constexpr TextIndex<std::size(kBandTable)> kBandCodes{CodesOf(kBandTable)};
constexpr TextIndex<std::size(kModeTable)> kModeCodes{CodesOf(kModeTable)};

constexpr auto kBandValues =
    ValuesOf("band", kBandTable, std::make_index_sequence<std::size(kBandTable)>());
constexpr auto kModeValues =
    ValuesOf("mode", kModeTable, std::make_index_sequence<std::size(kModeTable)>());

}  // namespace

const CodeValue* BandOf(std::string_view band_code) {
  const int row = kBandCodes.Find(band_code);
  return row == kBandCodes.kNone ? nullptr : &kBandValues[static_cast<size_t>(row)];
}

const CodeValue* ModeOf(std::string_view mode_code) {
  const int row = kModeCodes.Find(mode_code);
  return row == kModeCodes.kNone ? nullptr : &kModeValues[static_cast<size_t>(row)];
}

}  // namespace kc
