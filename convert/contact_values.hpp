#pragma once
// The values of a contact line that are derived from the record rather than copied. Defined
// here, so that the contact line is formatted without a call per value. They vary at random from
// one contact to the next, so they are chosen by arithmetic rather than by tests where they can
// be: a test the processor guesses wrong costs more than the whole choice.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace kc {

namespace contact_detail {

// What the reading of a two-character year needs to know of each character: one table look-up
// per character instead of a chain of comparisons.
enum YearClass : uint8_t {
  kDigit = 1,
  kFortyOrMore = 2,  // a first digit from 4 to 9
  // After these the number reader expects a hexadecimal or octal prefix, or a type suffix...
  kRefusedStart = 4,
  kTypeSuffix = 8,  // ...and with "%" or "&" next it refuses the text instead of reading it.
};

inline constexpr std::array<uint8_t, 256> kYearClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (char c = '0'; c <= '9'; ++c) classes[static_cast<uint8_t>(c)] |= kDigit;
  for (char c = '4'; c <= '9'; ++c) classes[static_cast<uint8_t>(c)] |= kFortyOrMore;
  for (char c : {'.', 'E', 'e', 'D', 'd', '&'}) classes[static_cast<uint8_t>(c)] |= kRefusedStart;
  for (char c : {'%', '&'}) classes[static_cast<uint8_t>(c)] |= kTypeSuffix;
  return classes;
}();

inline uint8_t YearClassOf(char c) {
  return kYearClasses[static_cast<uint8_t>(c)];
}

inline constexpr uint64_t kEachByte = 0x0101010101010101;

// The bytes of the field from i on, as one word of the given size.
template <typename Word>
Word WordAt(std::string_view field, size_t i) {
  Word bytes;
  std::memcpy(&bytes, field.data() + i, sizeof bytes);
  return bytes;
}

// Whole words at a time, the last one overlapping the ones before: a locator field is two
// comparisons of four bytes, a comment field two of eight.
inline bool AllAre(std::string_view field, char c) {
  const size_t n = field.size();
  const uint64_t all = uint64_t{static_cast<uint8_t>(c)} * kEachByte;
  if (n < 4) {
    for (char byte : field) {
      if (byte != c) return false;
    }
    return true;
  }
  if (n < 8) {
    const auto all4 = static_cast<uint32_t>(all);
    return ((WordAt<uint32_t>(field, 0) ^ all4) | (WordAt<uint32_t>(field, n - 4) ^ all4)) == 0;
  }
  uint64_t differ = WordAt<uint64_t>(field, n - 8) ^ all;
  for (size_t i = 0; i + 8 < n; i += 8) differ |= WordAt<uint64_t>(field, i) ^ all;
  return differ == 0;
}

// Where the first blank is, eight bytes at a time: a call field is one word and two bytes.
inline size_t FirstBlank(std::string_view field) {
  static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
  size_t i = 0;
  for (; i + 8 <= field.size(); i += 8) {
    const uint64_t x =
        WordAt<uint64_t>(field, i) ^ (' ' * kEachByte);  // a blank becomes a zero byte
    // The lowest byte flagged is the first zero byte: a flag wrongly set can only follow one.
    const uint64_t zeros = (x - kEachByte) & ~x & (0x80 * kEachByte);
    if (zeros != 0) return i + static_cast<size_t>(std::countr_zero(zeros)) / 8;
  }
  for (; i < field.size(); ++i) {
    if (field[i] == ' ') return i;
  }
  return std::string_view::npos;
}

}  // namespace contact_detail

// The characters of the call field before its first blank; only a blank ends it.
inline std::string_view CallText(std::string_view call) {
  return call.substr(0, contact_detail::FirstBlank(call));
}

// "19" or "20" from the two year characters read as a number (40 and above: "19"); nothing
// when the number reader refuses them.
inline std::optional<std::string_view> CenturyOf(std::string_view year) {
  using namespace contact_detail;
  const uint8_t first = YearClassOf(year[0]);
  const uint8_t second = YearClassOf(year[1]);
  if ((first & kRefusedStart) != 0 && (second & kTypeSuffix) != 0) return std::nullopt;
  // Blanks, signs, points and letters never make a number of 40 or more from two characters.
  const bool nineteen = ((first & kFortyOrMore) != 0) & ((second & kDigit) != 0);
  static constexpr char kCenturies[] = "2019";
  return std::string_view(kCenturies + 2 * static_cast<size_t>(nineteen), 2);
}

// The report field without its trailing blanks, for a contact whose mode is unknown.
inline std::string_view TrimmedReport(std::string_view report) {
  size_t end = report.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : report.substr(0, end + 1);
}

// A locator or comment of nothing but blanks, or nothing but "-", means none.
inline bool MeansNone(std::string_view field) {
  if (field.empty()) return true;
  const char first = field[0];
  return ((first == ' ') | (first == '-')) & contact_detail::AllAre(field, first);
}

// "Y" when the flag is exactly `yes`, else "N".
inline std::string_view QslAnswer(std::string_view flag, char yes) {
  if (flag.size() != 1) return "N";
  static constexpr char kNoYes[] = "NY";
  return std::string_view(kNoYes + static_cast<size_t>(flag[0] == yes), 1);
}

}  // namespace kc
