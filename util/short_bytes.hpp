#pragma once
// Short runs of bytes moved without a call: copies of up to 16 bytes whose length is known only
// when the program runs, and 8-byte words read from any place.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kc {

inline constexpr size_t kShortCopyMost = 16;

// n is at most kShortCopyMost. Two moves of a size known when the program is built, which
// overlap where n is not twice that size: every byte is copied once or twice, each time from its
// own place.
inline void CopyShort(char* to, const char* from, size_t n) {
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
}

// The eight bytes from `bytes` on as a number, the first byte lowest, whatever the machine's
// byte order: compilers make one load of it where the order is the machine's own.
inline uint64_t LittleEndianWord(const char* bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return uint64_t{b[0]} | uint64_t{b[1]} << 8 | uint64_t{b[2]} << 16 | uint64_t{b[3]} << 24 |
         uint64_t{b[4]} << 32 | uint64_t{b[5]} << 40 | uint64_t{b[6]} << 48 | uint64_t{b[7]} << 56;
}

}  // namespace kc
