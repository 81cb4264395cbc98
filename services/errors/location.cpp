/*
 * Formats a code address as fixed-width hexadecimal, such as 0040:001A.
 */
#include "services/errors/location.hpp"

#include <cstdio>

namespace kc {

std::string LocationText(Caller at) {
  // Four digits, a colon, four digits and the ending zero.
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", at.segment, at.offset);
  return text;
}

}  // namespace kc
