#pragma once
// ADIF data specifiers: "<name:length>value", built into a small buffer on the stack so that a
// contact line costs no allocation. The names are template arguments, so an opening is a text
// made at compile time ("<time_on:4>" whole, when the width is fixed).

#include <array>
#include <cstring>
#include <string_view>

#include "util/short_bytes.hpp"

namespace kc {

// A field name as a template argument: Specifier<"call", 10>.
template <size_t kSize>
struct FieldName {
  consteval FieldName(const char (&name)[kSize]) {  // NOLINT: taken from a literal
    for (size_t i = 0; i < kSize; ++i) text[i] = name[i];
  }
  static constexpr size_t size() { return kSize - 1; }
  char text[kSize];
};

class SpecifierText {
 public:
  SpecifierText() = default;
  // The end is a pointer into the buffer: a copy would point into the original.
  SpecifierText(const SpecifierText&) = delete;
  SpecifierText& operator=(const SpecifierText&) = delete;

  // The whole specifier for a value of exactly kWidth characters.
  template <FieldName kName, size_t kWidth>
  SpecifierText& Fixed(std::string_view value) {
    static constexpr auto kOpening = OpeningText<kName, kWidth>();
    if (value.size() != kWidth) return Cut();
    if (char* to = Room(kOpening.size() + kWidth)) {
      std::memcpy(to, kOpening.data(), kOpening.size());
      std::memcpy(to + kOpening.size(), value.data(), kWidth);
    }
    return *this;
  }
  // "<name:width>" alone: the end of a line cut short before its value.
  template <FieldName kName, size_t kWidth>
  SpecifierText& Opening() {
    static constexpr auto kOpening = OpeningText<kName, kWidth>();
    return Put(kOpening);
  }
  // The whole specifier for a value of at most kMost characters: "<name:", the length without
  // leading zeros, ">" and the value.
  template <FieldName kName, size_t kMost>
  SpecifierText& Specifier(std::string_view value) {
    static_assert(kMost <= kShortCopyMost);
    static constexpr auto kStart = Joined<kName.size() + 2>("<", kName.text, ":");
    const size_t n = value.size();
    if (n > kMost) return Cut();
    const size_t digits = n < 10 ? 1 : 2;
    char* to = Room(kStart.size() + digits + 1 + n);
    if (to == nullptr) return *this;
    std::memcpy(to, kStart.data(), kStart.size());
    to += kStart.size();
    if (digits == 2) *to++ = static_cast<char>('0' + n / 10);
    *to++ = static_cast<char>('0' + n % 10);
    *to++ = '>';
    CopyShort(to, value.data(), n);
    return *this;
  }
  // A bare tag such as "<eor>".
  template <FieldName kName>
  SpecifierText& Tag() {
    static constexpr auto kTag = Joined<kName.size() + 2>("<", kName.text, ">");
    return Put(kTag);
  }

  std::string_view text() const {
    const char* end = cut_ != nullptr ? cut_ : end_;
    return {buffer_.data(), static_cast<size_t>(end - buffer_.data())};
  }

 private:
  template <FieldName kName, size_t kWidth>
  static consteval auto OpeningText() {
    static_assert(kWidth < 100);
    constexpr char kDigits[] = {static_cast<char>('0' + kWidth / 10),
                                static_cast<char>('0' + kWidth % 10), '\0'};
    return Joined<kName.size() + (kWidth < 10 ? 4 : 5)>("<", kName.text, ":",
                                                        kDigits + (kWidth < 10 ? 1 : 0), ">");
  }

  template <size_t kSize, typename... Parts>
  static consteval std::array<char, kSize> Joined(const Parts&... parts) {
    std::array<char, kSize> joined{};
    size_t at = 0;
    for (std::string_view part : {std::string_view(parts)...}) {
      for (char c : part) joined[at++] = c;
    }
    return joined;
  }

  template <size_t kSize>
  SpecifierText& Put(const std::array<char, kSize>& bytes) {
    if (char* to = Room(kSize)) std::memcpy(to, bytes.data(), kSize);
    return *this;
  }

  // Where the next n bytes go, the end moved past them; nullptr when there is no room for them.
  // Every contact line is far below the buffer's size; a piece that would not fit is left out
  // rather than overrun the buffer, and so is everything after it.
  char* Room(size_t n) {
    if (n > static_cast<size_t>(buffer_.data() + kCapacity - end_)) {
      Cut();
      return nullptr;
    }
    char* to = end_;
    end_ += n;
    return to;
  }
  // The text ends where it was cut, and the end moves to the buffer's end, where no piece fits.
  SpecifierText& Cut() {
    if (cut_ == nullptr) cut_ = end_;
    end_ = buffer_.data() + kCapacity;
    return *this;
  }

  static constexpr size_t kCapacity = 256;
  std::array<char, kCapacity> buffer_;
  char* end_ = buffer_.data();
  const char* cut_ = nullptr;  // where the text ends once a piece was left out
};

}  // namespace kc
