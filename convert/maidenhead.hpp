#pragma once
// Maidenhead locators, the grid squares that ADIF readers take.

#include <string_view>

namespace kc {

// Two letters A-R, two digits, then optionally two letters A-X and two more digits: 2, 4, 6 or
// 8 characters. Letters of either case.
bool IsMaidenhead(std::string_view locator);

}  // namespace kc
