#pragma once
// ADI text is ASCII: the log's code page 437 text as the nearest ASCII a logger shows as typed.

#include <string>
#include <string_view>

namespace kc {

// Letters with accents become their base letters (à a, Ç C, ñ n, ß ss, æ ae); every other byte
// above 127 and every control byte becomes "?".
std::string AsciiText(std::string_view text);

}  // namespace kc
