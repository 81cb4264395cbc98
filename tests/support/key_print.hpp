#pragma once
// Keys in a test's failure message as {character code,scan code} in hex.

#include <cstdio>
#include <ostream>

#include "platform/keyboard.hpp"

namespace kc {

inline void PrintTo(const Key& key, std::ostream* os) {
  char text[16];
  std::snprintf(text, sizeof text, "{%02X,%02X}", key.ch, key.scan);
  *os << text;
}

}  // namespace kc
