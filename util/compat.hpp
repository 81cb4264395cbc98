#pragma once
// What an older C++ library (the browser toolchain's) lacks, each with a plain fallback that
// every build compiles, so that the tests hold the fallback to the library's own where it has it.

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <type_traits>
#include <version>

namespace kc::compat {
namespace fallback {

// As std::to_chars writes a float in scientific notation with `precision` digits after the
// point: the C library's printf gives the value's exact decimal expansion just so. A float's text
// with up to 100 digits fits the local room; more is refused as too large.
inline std::to_chars_result ScientificChars(char* first, char* last, float value, int precision) {
  char text[128];
  const int length =
      std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
  if (length < 0 || length >= static_cast<int>(sizeof text) || length > last - first) {
    return {last, std::errc::value_too_large};
  }
  std::memcpy(first, text, static_cast<size_t>(length));
  return {first + length, std::errc()};
}

// An array whose elements are left as they come, for a buffer about to be filled.
template <class Array>
std::unique_ptr<Array> MakeUniqueForOverwrite(size_t count) {
  return std::unique_ptr<Array>(new std::remove_extent_t<Array>[count]);
}

}  // namespace fallback

inline std::to_chars_result ScientificChars(char* first, char* last, float value, int precision) {
#if __cpp_lib_to_chars >= 201611L
  return std::to_chars(first, last, value, std::chars_format::scientific, precision);
#else
  return fallback::ScientificChars(first, last, value, precision);
#endif
}

template <class Array>
std::unique_ptr<Array> MakeUniqueForOverwrite(size_t count) {
#if __cpp_lib_smart_ptr_for_overwrite >= 202002L
  return std::make_unique_for_overwrite<Array>(count);
#else
  return fallback::MakeUniqueForOverwrite<Array>(count);
#endif
}

}  // namespace kc::compat
