#include "convert/band_mode_tables.hpp"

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

// Every code is three bytes: compared in line rather than through a library call, as the band
// lookup runs for every record.
bool SameCode(std::string_view code, std::string_view field) {
  return field.size() == 3 && code[0] == field[0] && code[1] == field[1] && code[2] == field[2];
}

}  // namespace

void LookUpBand(std::string_view band_code, BandAndMode& contact) {
  for (const CodeRow& row : kBandTable) {
    if (SameCode(row.code, band_code)) {
      contact.band = row.value;
      return;
    }
  }
}

void LookUpMode(std::string_view mode_code, BandAndMode& contact) {
  for (const CodeRow& row : kModeTable) {
    if (SameCode(row.code, mode_code)) contact.mode = row.value;
  }
}

}  // namespace kc
