#pragma once
// The fixed translation of the log's three-character band and mode codes into ADIF values.

#include <cstddef>
#include <string_view>

namespace kc {

// The longest band and mode values: their specifiers are sized for them.
inline constexpr size_t kLongestBand = 6;
inline constexpr size_t kLongestMode = 4;

struct CodeValue {
  char code[4];  // three bytes, blanks included, and a NUL
  std::string_view value;
  int report_width = 0;  // how many characters of each report a contact of this mode takes: 2 or 3
};

// The row of the band table whose code equals the field, or nullptr when none does.
const CodeValue* BandOf(std::string_view band_code);
// The row of the mode table whose code equals the field, or nullptr when none does.
const CodeValue* ModeOf(std::string_view mode_code);

}  // namespace kc
