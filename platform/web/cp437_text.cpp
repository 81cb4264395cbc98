/*
 * Walks UTF-8 text one character at a time and maps each to a single code page byte, or to a
 * question mark when decoding or mapping fails.
 */
#include "platform/web/cp437_text.hpp"

#include <cstdint>
#include <optional>

#include "platform/code_page.hpp"

namespace kc {
namespace {

constexpr char kMissing = '?';

// The character that starts at `at`, and its length; nothing when the bytes there are not one.
struct Decoded {
  char32_t ch = 0;
  size_t length = 1;
  bool valid = false;
};

Decoded DecodeUtf8(std::string_view text, size_t at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  if (lead < 0x80) return {lead, 1, true};
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  // The default result has length 1, so the caller steps over one bad byte and tries again at the
  // next.
  if (length == 0 || lead >= 0xF8 || at + length > text.size()) return {};
  // The mask keeps the lead byte's payload: C3 A9 has length 2, so C3 & 1F gives 3, and 3 << 6 |
  // 29 gives E9.
  char32_t ch = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return {};
    ch = ch << 6 | (next & 0x3F);
  }
  return {ch, length, true};
}

}  // namespace

std::string Cp437OfUtf8(std::string_view utf8) {
  std::string bytes;
  for (size_t at = 0; at < utf8.size();) {
    const Decoded decoded = DecodeUtf8(utf8, at);
    std::optional<uint8_t> byte;
    if (decoded.valid) byte = Cp437FromUnicode(decoded.ch);
    bytes += byte ? static_cast<char>(*byte) : kMissing;
    at += decoded.length;
  }
  return bytes;
}

}  // namespace kc
