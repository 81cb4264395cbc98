#pragma once
// 8-byte words read from any place in the same order on every machine, for the checksum of the
// in-memory disk.

#include <cstdint>

namespace kc::bench {

// The eight bytes from `bytes` on as a number, the first byte lowest, whatever the machine's
// byte order: compilers make one load of it where the order is the machine's own.
inline uint64_t LittleEndianWord(const char* bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return uint64_t{b[0]} | uint64_t{b[1]} << 8 | uint64_t{b[2]} << 16 | uint64_t{b[3]} << 24 |
         uint64_t{b[4]} << 32 | uint64_t{b[5]} << 40 | uint64_t{b[6]} << 48 | uint64_t{b[7]} << 56;
}

}  // namespace kc::bench
