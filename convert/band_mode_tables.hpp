#pragma once
// The fixed translation of the log's three-character band and mode codes into ADIF values.
// Each row also holds its whole specifier ("<band:4>160M"), made when the program is built, so
// a contact line takes the band and the mode as one copy each.

#include <cstdint>
#include <span>
#include <string_view>

namespace kc {

// A band or mode value with its specifier, of at most 16 bytes.
class CodeValue {
 public:
  static constexpr size_t kMost = 16;

  consteval CodeValue(std::string_view name, std::string_view value, int report_width);

  std::string_view specifier() const { return {text_, size_}; }
  // The specifier's storage, its bytes first: a contact line copies it whole.
  std::span<const char, kMost> padded_specifier() const {
    return std::span<const char, kMost>(text_);
  }
  std::string_view value() const { return specifier().substr(value_at_); }
  // How many characters of each report a contact of this mode takes; 0 for a band.
  int report_width() const { return report_width_; }

 private:
  char text_[kMost] = {};
  uint8_t size_ = 0;
  uint8_t value_at_ = 0;
  uint8_t report_width_ = 0;
};

consteval CodeValue::CodeValue(std::string_view name, std::string_view value, int report_width)
    : report_width_(static_cast<uint8_t>(report_width)) {
  if (value.size() > 9 || name.size() + value.size() + 4 > kMost) throw "value too long";
  size_t at = 0;
  auto put = [&](std::string_view part) {
    for (char c : part) text_[at++] = c;
  };
  put("<");
  put(name);
  put(":");
  text_[at++] = static_cast<char>('0' + value.size());
  put(">");
  value_at_ = static_cast<uint8_t>(at);
  put(value);
  size_ = static_cast<uint8_t>(at);
}

// The row of the band table whose code equals the field, or nullptr when none does.
const CodeValue* BandOf(std::string_view band_code);
// The row of the mode table whose code equals the field, or nullptr when none does.
const CodeValue* ModeOf(std::string_view mode_code);

}  // namespace kc
