#include "convert/band_mode_tables.hpp"

#include <array>

#include "convert/text_index.hpp"

namespace kc {
namespace {

// For the gigahertz bands a K stands in for the decimal point: 1K3 is 1.3 GHz.
constexpr CodeRow kBandTable[] = {
    {"1.8", "160M"}, {"3.5", "80M"},   {"7  ", "40M"},    {"10 ", "30M"},  {"14 ", "20M"},
    {"18 ", "17M"},  {"21 ", "15M"},   {"24 ", "12M"},    {"28 ", "10M"},  {"50 ", "6M"},
    {"144", "2M"},   {"220", "1.25M"}, {"432", "70CM"},   {"1K3", "23CM"}, {"2K3", "13CM"},
    {"5K7", "6CM"},  {"10K", "3CM"},   {"24K", "1.25CM"}, {"47K", "6MM"},  {"78K", "4MM"},
};

constexpr CodeRow kModeTable[] = {
    {"CW ", "CW"},   {"SSB", "SSB"}, {"AM ", "AM"},  {"FM ", "FM"},
    {"RTY", "RTTY"}, {"PKT", "PKT"}, {"AMT", "TOR"},
};

template <size_t kRows>
consteval std::array<std::string_view, kRows> CodesOf(const CodeRow (&table)[kRows]) {
  std::array<std::string_view, kRows> codes;
  for (size_t row = 0; row < kRows; ++row) codes[row] = table[row].code;
  return codes;
}

// The codes differ from each other, so the first equal code is the only one.
constexpr TextIndex<std::size(kBandTable)> kBandCodes{CodesOf(kBandTable)};
constexpr TextIndex<std::size(kModeTable)> kModeCodes{CodesOf(kModeTable)};

}  // namespace

void LookUpBand(std::string_view band_code, BandAndMode& contact) {
  const int row = kBandCodes.Find(band_code);
  if (row != kBandCodes.kNone) contact.band = kBandTable[row].value;
}

void LookUpMode(std::string_view mode_code, BandAndMode& contact) {
  const int row = kModeCodes.Find(mode_code);
  if (row != kModeCodes.kNone) contact.mode = kModeTable[row].value;
}

}  // namespace kc
