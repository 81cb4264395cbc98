#pragma once
// ADIF data specifiers: "<name:length>value", built into a small buffer on the stack so that a
// contact line costs no allocation. Forced inline and checked once per opening: the names are
// literals, so their copies become moves of a known size, and a contact line is formatted with
// no call per piece (it runs once per record of logs of millions).

#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace kc {

class SpecifierText {
 public:
  // "<name:length>", the length in decimal without sign or leading zeros.
  [[gnu::always_inline]] SpecifierText& Opening(std::string_view name, size_t length) {
    if (name.size() + kMostDigits + 3 > Room()) [[unlikely]] {
      char digits[kMostDigits];
      char* end = PutNumber(digits, length);
      return Append("<")
          .Append(name)
          .Append(":")
          .Append({digits, static_cast<size_t>(end - digits)})
          .Append(">");
    }
    char* p = buffer_.data() + size_;
    *p++ = '<';
    std::memcpy(p, name.data(), name.size());
    p += name.size();
    *p++ = ':';
    p = PutNumber(p, length);
    *p++ = '>';
    size_ = static_cast<size_t>(p - buffer_.data());
    return *this;
  }
  [[gnu::always_inline]] SpecifierText& Value(std::string_view value) { return Append(value); }
  // A value of a width known here (most record fields): copied as a move of that size.
  template <size_t kWidth>
  [[gnu::always_inline]] SpecifierText& Value(std::string_view value) {
    if (value.size() != kWidth || Room() < kWidth) [[unlikely]]
      return Append(value);
    std::memcpy(buffer_.data() + size_, value.data(), kWidth);
    size_ += kWidth;
    return *this;
  }
  // The whole specifier for a value of a known width.
  template <size_t kWidth>
  [[gnu::always_inline]] SpecifierText& Specifier(std::string_view name, std::string_view value) {
    return Opening(name, kWidth).Value<kWidth>(value);
  }
  // The whole specifier for a value.
  [[gnu::always_inline]] SpecifierText& Specifier(std::string_view name, std::string_view value) {
    return Opening(name, value.size()).Value(value);
  }
  // A bare tag such as "<eor>".
  SpecifierText& Tag(std::string_view name) { return Append("<").Append(name).Append(">"); }

  std::string_view text() const { return {buffer_.data(), size_}; }

 private:
  static constexpr size_t kMostDigits = 20;

  size_t Room() const { return buffer_.size() - size_; }

  // Every contact line is far below the buffer's size; cut rather than overrun.
  [[gnu::always_inline]] SpecifierText& Append(std::string_view bytes) {
    const size_t count = bytes.size() <= Room() ? bytes.size() : Room();
    std::memcpy(buffer_.data() + size_, bytes.data(), count);
    size_ += count;
    return *this;
  }

  // Lengths of a contact line have one or two digits.
  [[gnu::always_inline]] static char* PutNumber(char* p, size_t n) {
    if (n < 10) {
      *p = static_cast<char>('0' + n);
      return p + 1;
    }
    if (n < 100) {
      p[0] = static_cast<char>('0' + n / 10);
      p[1] = static_cast<char>('0' + n % 10);
      return p + 2;
    }
    return std::to_chars(p, p + kMostDigits, n).ptr;
  }

  std::array<char, 256> buffer_;
  size_t size_ = 0;
};

}  // namespace kc
