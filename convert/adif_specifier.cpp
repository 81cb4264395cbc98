#include "convert/adif_specifier.hpp"

#include <charconv>
#include <cstring>

namespace kc {

void SpecifierText::Append(std::string_view bytes) {
  // Every specifier of a contact line is far below the buffer's size; cut rather than overrun.
  size_t n = std::min(bytes.size(), buffer_.size() - size_);
  std::memcpy(buffer_.data() + size_, bytes.data(), n);
  size_ += n;
}

SpecifierText& SpecifierText::Opening(std::string_view name, size_t length) {
  char digits[20];
  auto end = std::to_chars(digits, digits + sizeof digits, length).ptr;
  Append("<");
  Append(name);
  Append(":");
  Append({digits, static_cast<size_t>(end - digits)});
  Append(">");
  return *this;
}

SpecifierText& SpecifierText::Value(std::string_view value) {
  Append(value);
  return *this;
}

SpecifierText& SpecifierText::Tag(std::string_view name) {
  Append("<");
  Append(name);
  Append(">");
  return *this;
}

}  // namespace kc
