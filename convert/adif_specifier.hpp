#pragma once
// ADIF data specifiers: "<name:length>value", built into a small buffer on the stack so that a
// contact line costs no allocation.

#include <array>
#include <string_view>

namespace kc {

class SpecifierText {
 public:
  // "<name:length>", the length in decimal without sign or leading zeros.
  SpecifierText& Opening(std::string_view name, size_t length);
  SpecifierText& Value(std::string_view value);
  // The whole specifier for a value.
  SpecifierText& Specifier(std::string_view name, std::string_view value) {
    return Opening(name, value.size()).Value(value);
  }
  // A bare tag such as "<eor>".
  SpecifierText& Tag(std::string_view name);

  std::string_view text() const { return {buffer_.data(), size_}; }

 private:
  void Append(std::string_view bytes);
  std::array<char, 256> buffer_;
  size_t size_ = 0;
};

}  // namespace kc
