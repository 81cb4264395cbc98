#pragma once
// Short runs of bytes moved without a call: copies of up to 16 bytes whose length is known only
// when the program runs.

#include <cstddef>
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

}  // namespace kc
