#pragma once
// The console's text of a single-precision number: sign position, up to seven significant
// digits, fixed or E notation.

#include <cstdint>
#include <string>
#include <string_view>

namespace kc {

// The text in a fixed buffer: printing a progress line per record allocates nothing.
struct NumberChars {
  char data[16];
  uint8_t size = 0;
  std::string_view view() const { return std::string_view(data, size); }
};

NumberChars FormatSingle(float value);
// As a print statement writes a number: its text and a space after it.
NumberChars PrintedSingle(float value);
// The same text without the shortcut for record numbers: every value through its rounding to
// seven digits.
NumberChars FormatSingleGenerally(float value);
std::string NumberText(float value);

}  // namespace kc
