#pragma once
// The fixed translation of the log's three-character band and mode codes into ADIF values.

#include <string_view>

namespace kc {

struct CodeRow {
  std::string_view code;  // exactly three bytes, blanks included
  std::string_view value;
};

// The band and mode of one contact; empty when the tables do not hold its codes.
struct BandAndMode {
  std::string_view band;
  std::string_view mode;
};

// The first row of the band table whose code equals the field; nothing set when none does.
void LookUpBand(std::string_view band_code, BandAndMode& contact);
// Every row of the mode table is compared; an equal code supplies its value.
void LookUpMode(std::string_view mode_code, BandAndMode& contact);

}  // namespace kc
