#include "convert/maidenhead.hpp"

namespace kc {
namespace {

bool IsLetterUpTo(char c, char last) {
  return (c >= 'A' && c <= last) || (c >= 'a' && c <= last - 'A' + 'a');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Field, square, subsquare, extended square: letters and digits by turns, each pair finer.
bool PairFits(std::string_view pair, size_t index) {
  if (index % 2 == 1) return IsDigit(pair[0]) && IsDigit(pair[1]);
  const char last = index == 0 ? 'R' : 'X';
  return IsLetterUpTo(pair[0], last) && IsLetterUpTo(pair[1], last);
}

}  // namespace

bool IsMaidenhead(std::string_view locator) {
  if (locator.empty() || locator.size() % 2 != 0 || locator.size() > 8) return false;
  for (size_t pair = 0; pair * 2 < locator.size(); ++pair) {
    if (!PairFits(locator.substr(pair * 2, 2), pair)) return false;
  }
  return true;
}

}  // namespace kc
