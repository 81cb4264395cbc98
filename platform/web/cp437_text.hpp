#pragma once
// Text the page gives (UTF-8) as the PC's bytes: each character as its code page 437 byte, "?"
// for one the code page lacks or a byte that is not UTF-8.

#include <string>
#include <string_view>

namespace kc {

std::string Cp437OfUtf8(std::string_view utf8);

}  // namespace kc
