#pragma once
// Code page 437, the PC's character set: each byte's glyph as Unicode, and back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kc {

// The glyph of a byte as the PC draws it (1 is U+263A, 127 is U+2302; 0 draws as a blank).
char32_t UnicodeOfCp437(uint8_t byte);
// The byte whose glyph is this character, or nothing when the code page lacks it.
std::optional<uint8_t> Cp437FromUnicode(char32_t ch);
// A plain ASCII stand-in for the glyph, "?" where nothing fits.
char AsciiOfCp437(uint8_t byte);
// Appends the UTF-8 form of a character to `out`; returns the number of bytes written (1-4).
int EncodeUtf8(char32_t ch, char* out);
// Bytes 128-255 as the UTF-8 of their characters; bytes below 128 stand as they are. This is
// how a DOS file name is spelled on a host whose names are UTF-8.
std::string Utf8OfCp437High(std::string_view bytes);

}  // namespace kc
