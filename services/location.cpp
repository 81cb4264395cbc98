#include "services/location.hpp"

#include <cstdio>
#include <string_view>

namespace kc {

Location LocationOf(const Caller& at) {
  std::string_view file = at.file_name();
  file = file.substr(file.find_last_of('/') + 1);
  // FNV-1a of the file's own name, so the value does not depend on where it was built.
  uint32_t hash = 2166136261u;
  for (char c : file) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return {static_cast<uint16_t>(hash ^ (hash >> 16)), static_cast<uint16_t>(at.line())};
}

std::string LocationText(Location location) {
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", location.segment, location.offset);
  return text;
}

}  // namespace kc
