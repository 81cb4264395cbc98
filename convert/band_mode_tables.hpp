#pragma once
// The fixed translation of the log's three-character band and mode codes into ADIF values.

#include <string_view>

namespace kc {

struct CodeValue {
  std::string_view code;  // three bytes, blanks included
  std::string_view value;
  int report_width = 0;  // how many characters of each report a contact of this mode takes: 2 or 3
};

// The row of the band table whose code equals the field, or nullptr when none does.
const CodeValue* BandOf(std::string_view band_code);
// The row of the mode table whose code equals the field, or nullptr when none does.
const CodeValue* ModeOf(std::string_view mode_code);

}  // namespace kc
