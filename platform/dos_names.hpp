#pragma once
// What every host reads alike in a DOS path: letters compared without their case (ASCII only,
// as DOS does), either slash as the separator, C: as the only drive, and the components that no
// host name may take.

#include <string_view>

namespace kc {

inline char DosUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline bool IsDosSeparator(char c) {
  return c == '\\' || c == '/';
}

// A path that starts "C:\" (or "c:/").
inline bool OnDriveC(std::string_view qualified) {
  return qualified.size() >= 3 && DosUpper(qualified[0]) == 'C' && qualified[1] == ':' &&
         IsDosSeparator(qualified[2]);
}

// Components that would leave the directory they name, or that no host name can hold.
inline bool UnusableComponent(std::string_view component) {
  return component.empty() || component == "." || component == ".." ||
         component.find('\0') != std::string_view::npos;
}

}  // namespace kc
