#pragma once
// A broken property ends the fuzz run as a finding, with the reason on standard error.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kc::fuzz {

inline void Require(bool holds, std::string_view what, std::string_view detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) {
    std::fprintf(stderr, "detail (%zu bytes): ", detail.size());
    for (unsigned char c : detail) {
      if (c >= 32 && c < 127) {
        std::fputc(c, stderr);
      } else {
        std::fprintf(stderr, "\\x%02X", c);
      }
    }
    std::fputc('\n', stderr);
  }
  std::abort();
}

}  // namespace kc::fuzz
