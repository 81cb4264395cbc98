#pragma once
// The console's text of a single-precision number: sign position, up to seven significant
// digits, fixed or E notation.

#include <string>

namespace kc {

std::string NumberText(float value);

}  // namespace kc
