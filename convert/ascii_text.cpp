/*
 * Maps code page 437 text to ASCII byte by byte: the upper half goes through a table, control
 * bytes become a question mark and the rest pass unchanged.
 */
#include "convert/ascii_text.hpp"

#include <array>
#include <cstdint>

namespace kc {
namespace {

// Bytes 128 to 255 of code page 437, sixteen to a row.
constexpr std::array<std::string_view, 128> kUpperHalf = {
    "C", "u",  "e",  "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "A", "A",  // 80
    "E", "ae", "AE", "o", "o", "o", "u", "u", "y", "O", "U", "?", "?", "?", "?", "?",  // 90
    "a", "i",  "o",  "u", "n", "N", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",  // A0
    "?", "?",  "?",  "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",  // B0
    "?", "?",  "?",  "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",  // C0
    "?", "?",  "?",  "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",  // D0
    "?", "ss", "?",  "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",  // E0
    "?", "?",  "?",  "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",  // F0
};

}  // namespace

std::string AsciiText(std::string_view text) {
  std::string ascii;
  // Only a first estimate: byte 0xE1 becomes "ss", so the result can outgrow the input.
  ascii.reserve(text.size());
  for (char c : text) {
    // Where char is signed, 0x87 would compare as -121 and miss the table; unsigned it is 135,
    // entry 7, "c".
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= 128) {
      ascii += kUpperHalf[byte - 128];
    } else if (byte < 32 || byte == 127) {
      ascii += '?';
    } else {
      ascii += c;
    }
  }
  return ascii;
}

}  // namespace kc
