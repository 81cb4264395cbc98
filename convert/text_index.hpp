#pragma once
// A fixed table of short texts (up to seven bytes, compared exactly) searched in one probe, for
// the lookups that run once per contact. Each text becomes a number holding its bytes and its
// length; a multiplier chosen at compile time spreads the numbers of the table over the slots
// so that no two share one. A text is then found, or known to be absent, by one comparison.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace kc {

// The bytes of a text of at most seven bytes and, in the top byte, its length: equal numbers
// mean equal texts. A longer text gets a number that no table text has.
[[gnu::always_inline]] constexpr uint64_t TextKey(std::string_view text) {
  static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
  const size_t n = text.size();
  auto byte = [&](size_t i) { return uint64_t{static_cast<uint8_t>(text[i])} << (8 * i); };
  // The log's codes are fixed three-byte fields: their number is found first, the first two
  // bytes in one read where the build is not a constant evaluation.
  if (n == 3) {
    uint64_t first_two = byte(0) | byte(1);
    if (!std::is_constant_evaluated()) {
      uint16_t bytes;
      std::memcpy(&bytes, text.data(), 2);
      first_two = bytes;
    }
    return (uint64_t{3} << 56) | first_two | byte(2);
  }
  if (n > 7) return ~uint64_t{0};
  uint64_t key = uint64_t{n} << 56;
  // Each byte at its place; the reads may overlap, so a text of any length costs a few.
  if (n >= 4) {
    key |= byte(0) | byte(1) | byte(2) | byte(3);
    key |= byte(n - 4) | byte(n - 3) | byte(n - 2) | byte(n - 1);
  } else if (n > 0) {
    key |= byte(0) | byte(n / 2) | byte(n - 1);
  }
  return key;
}

template <size_t kRows, int kSlotBits = 6>
class TextIndex {
 public:
  static constexpr int kNone = -1;

  // The texts must differ from each other and be at most seven bytes long.
  explicit consteval TextIndex(std::span<const std::string_view, kRows> texts) {
    for (size_t row = 0; row < kRows; ++row) keys_[row] = TextKey(texts[row]);
    // Odd multipliers from a fixed sequence, until one puts every text in a slot of its own.
    uint64_t candidate = 0x9E3779B97F4A7C15;
    for (int attempt = 0; !Spread(candidate | 1); ++attempt) {
      if (attempt == kMostAttempts) throw "equal texts, or too few slots for them";
      candidate = candidate * 6364136223846793005 + 1442695040888963407;
    }
  }

  // The row whose text equals `text`, or kNone.
  constexpr int Find(std::string_view text) const {
    const uint64_t key = TextKey(text);
    const int row = slots_[Slot(key)];
    return row != kNone && keys_[static_cast<size_t>(row)] == key ? row : kNone;
  }

 private:
  static constexpr size_t kSlots = size_t{1} << kSlotBits;
  static constexpr int kMostAttempts = 10000;
  static_assert(kRows < kSlots, "more rows than slots");

  constexpr size_t Slot(uint64_t key) const {
    return static_cast<size_t>((key * multiplier_) >> (64 - kSlotBits));
  }

  constexpr bool Spread(uint64_t multiplier) {
    multiplier_ = multiplier;
    slots_.fill(kNone);
    for (size_t row = 0; row < kRows; ++row) {
      int8_t& slot = slots_[Slot(keys_[row])];
      if (slot != kNone) return false;
      slot = static_cast<int8_t>(row);
    }
    return true;
  }

  std::array<uint64_t, kRows> keys_{};
  std::array<int8_t, kSlots> slots_{};
  uint64_t multiplier_ = 0;
};

}  // namespace kc
