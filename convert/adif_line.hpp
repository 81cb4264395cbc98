#pragma once
// ADIF data specifiers, "<name:length>value", one after another: a contact line, or the fields
// of the header.

#include <string>
#include <string_view>

namespace kc {

class AdifLine {
 public:
  // The whole specifier.
  void Field(std::string_view name, std::string_view value);
  // "<name:length>" alone: the end of a line cut short before its value.
  void Opening(std::string_view name, size_t length);
  // A bare tag such as "<eor>".
  void Tag(std::string_view name);
  // Empty again, its room kept for the next line.
  void Clear() { text_.clear(); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace kc
