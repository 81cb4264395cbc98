#pragma once
// ADIF data specifiers: "<name:length>value", built into a small buffer on the stack so that a
// contact line costs no allocation. The names are template arguments, so an opening is a text
// made at compile time ("<time_on:4>" whole, when the width is fixed), and most values have the
// width of their record field: a piece becomes a few moves of known size, and a contact line
// is formatted with no call per piece (it runs once per record of logs of millions).

#include <array>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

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

  // "<name:width>", whole at compile time.
  template <FieldName kName, size_t kWidth>
  [[gnu::always_inline]] SpecifierText& FixedOpening() {
    static constexpr auto kOpening = FixedOpeningText<kName, kWidth>();
    if (!Fits<kOpening.size() + kWidth>()) [[unlikely]]
      return Cut();
    end_ = Put(end_, kOpening);
    return *this;
  }
  // A value of exactly kWidth characters, copied as a move of that size.
  template <size_t kWidth>
  [[gnu::always_inline]] SpecifierText& FixedValue(std::string_view value) {
    if (value.size() != kWidth || !Fits<kWidth>()) [[unlikely]]
      return Cut();
    end_ = Put(end_, value.data(), std::integral_constant<size_t, kWidth>{});
    return *this;
  }
  // The whole specifier for a value of exactly kWidth characters.
  template <FieldName kName, size_t kWidth>
  [[gnu::always_inline]] SpecifierText& Fixed(std::string_view value) {
    static constexpr auto kOpening = FixedOpeningText<kName, kWidth>();
    if (value.size() != kWidth || !Fits<kOpening.size() + kWidth>()) [[unlikely]]
      return Specifier<kName, kWidth>(value);
    char* p = Put(end_, kOpening);
    end_ = Put(p, value.data(), std::integral_constant<size_t, kWidth>{});
    return *this;
  }
  // The whole specifier for a value of exactly kWidth characters, kept only when `keep`. Its
  // bytes are put either way and the end moves past them only when kept: a piece that comes and
  // goes from one contact to the next costs no test.
  template <FieldName kName, size_t kWidth>
  [[gnu::always_inline]] SpecifierText& FixedIf(bool keep, std::string_view value) {
    static constexpr auto kOpening = FixedOpeningText<kName, kWidth>();
    if (value.size() != kWidth || !Fits<kOpening.size() + kWidth>()) [[unlikely]]
      return keep ? Specifier<kName, kWidth>(value) : *this;
    Put(Put(end_, kOpening), value.data(), std::integral_constant<size_t, kWidth>{});
    end_ += static_cast<size_t>(keep) * (kOpening.size() + kWidth);
    return *this;
  }
  // The whole specifier for a value of at most kMost characters.
  template <FieldName kName, size_t kMost>
  [[gnu::always_inline]] SpecifierText& Specifier(std::string_view value) {
    static_assert(kMost <= 16);
    static constexpr auto kStart = Joined<kName.size() + 2>("<", kName.text, ":");
    if (value.size() > kMost || !Fits<kStart.size() + 3 + kMost>()) [[unlikely]]
      return Cut();
    // Through a local pointer: the compiler need not reload the end after every byte it puts.
    char* p = Put(end_, kStart);
    p = PutLength<kMost>(p, value.size());
    *p++ = '>';
    end_ = CopyShort(p, value.data(), value.size());
    return *this;
  }
  // The first `length` characters of a field of exactly kWidth bytes. The whole field is copied
  // as one move of known size and the end set after the value: what lies past it is not part
  // of the text, and the next piece overwrites it.
  template <FieldName kName, size_t kWidth>
  [[gnu::always_inline]] SpecifierText& Prefix(std::string_view field, size_t length) {
    static_assert(kWidth <= 16);
    static constexpr auto kStart = Joined<kName.size() + 2>("<", kName.text, ":");
    if (field.size() != kWidth || length > kWidth || !Fits<kStart.size() + 3 + kWidth>())
        [[unlikely]]
      return Specifier<kName, kWidth>(field.substr(0, length));
    char* p = Put(end_, kStart);
    p = PutLength<kWidth>(p, length);
    *p++ = '>';
    Put(p, field.data(), std::integral_constant<size_t, kWidth>{});
    end_ = p + length;
    return *this;
  }
  // The first `size` bytes of a specifier kept in storage of kStorage bytes: the whole storage
  // is copied as one move of known size and the end set after the specifier.
  template <size_t kStorage>
  [[gnu::always_inline]] SpecifierText& Padded(std::span<const char, kStorage> storage,
                                               size_t size) {
    static_assert(kStorage <= 16);
    if (size > kStorage || !Fits<kStorage>()) [[unlikely]]
      return Cut();
    Put(end_, storage.data(), std::integral_constant<size_t, kStorage>{});
    end_ += size;
    return *this;
  }
  // A bare tag such as "<eor>".
  template <FieldName kName>
  [[gnu::always_inline]] SpecifierText& Tag() {
    static constexpr auto kTag = Joined<kName.size() + 2>("<", kName.text, ">");
    if (!Fits<kTag.size()>()) [[unlikely]]
      return Cut();
    end_ = Put(end_, kTag);
    return *this;
  }

  std::string_view text() const {
    const char* end = cut_ != nullptr ? cut_ : end_;
    return {buffer_.data(), static_cast<size_t>(end - buffer_.data())};
  }

 private:
  template <FieldName kName, size_t kWidth>
  static consteval auto FixedOpeningText() {
    static_assert(kWidth < 100);
    constexpr char kDigits[] = {static_cast<char>('0' + kWidth / 10),
                                static_cast<char>('0' + kWidth % 10), '\0'};
    return Joined<kName.size() + (kWidth < 10 ? 4 : 5)>("<", kName.text, ":",
                                                        kDigits + (kWidth < 10 ? 1 : 0), ">");
  }

  // The length of a value of a line, without sign or leading zeros: one or two digits, two
  // only where the piece can be ten long or more.
  template <size_t kMost>
  [[gnu::always_inline]] static char* PutLength(char* to, size_t length) {
    static_assert(kMost < 100);
    if constexpr (kMost >= 10) {
      if (length >= 10) *to++ = static_cast<char>('0' + length / 10);
    }
    *to++ = static_cast<char>('0' + length % 10);
    return to;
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
  [[gnu::always_inline]] static char* Put(char* to, const std::array<char, kSize>& bytes) {
    return Put(to, bytes.data(), std::integral_constant<size_t, kSize>{});
  }
  template <size_t kSize>
  [[gnu::always_inline]] static char* Put(char* to, const char* from,
                                          std::integral_constant<size_t, kSize>) {
    std::memcpy(to, from, kSize);
    return to + kSize;
  }

  // Against a bound known when the program is built: only the end is read.
  template <size_t kCount>
  bool Fits() const {
    static_assert(kCount > 0 && kCount <= kCapacity);
    return end_ <= buffer_.data() + (kCapacity - kCount);
  }

  // Every contact line is far below the buffer's size; a piece that would not fit is left out
  // rather than overrun the buffer, and so is everything after it: the text ends where it was
  // cut, and the end moves to the buffer's end, where no piece fits.
  SpecifierText& Cut() {
    if (cut_ == nullptr) cut_ = end_;
    end_ = buffer_.data() + kCapacity;
    return *this;
  }

  // Up to 16 bytes as two moves that may overlap: the short values of a line need no call.
  [[gnu::always_inline]] static char* CopyShort(char* to, const char* from, size_t n) {
    if (n >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    }
    return to + n;
  }

  static constexpr size_t kCapacity = 256;
  std::array<char, kCapacity> buffer_;
  char* end_ = buffer_.data();
  const char* cut_ = nullptr;  // where the text ends once a piece was left out
};

}  // namespace kc
