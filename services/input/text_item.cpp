#include "services/input/text_item.hpp"

namespace kc {
namespace {

constexpr char kQuote = '"';
constexpr std::string_view kBlanks = " \t\n";

size_t SkipBlanks(std::string_view line, size_t at) {
  size_t next = line.find_first_not_of(kBlanks, at);
  return next == std::string_view::npos ? line.size() : next;
}

// A quoted item runs to the closing quote, or to the end of the line when there is none; `at` is
// left after the closing quote.
Text QuotedItem(std::string_view line, size_t& at) {
  size_t close = line.find(kQuote, at + 1);
  if (close == std::string_view::npos) close = line.size();
  Text item(line.substr(at + 1, close - at - 1));
  at = close == line.size() ? close : close + 1;
  return item;
}

// A plain item runs to the first comma, without the spaces at its end; `at` is left at the comma.
Text PlainItem(std::string_view line, size_t& at) {
  size_t comma = line.find(',', at);
  if (comma == std::string_view::npos) comma = line.size();
  std::string_view item = line.substr(at, comma - at);
  size_t last = item.find_last_not_of(' ');
  at = comma;
  return Text(item.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

}  // namespace

std::optional<Text> TakeTextItem(std::string_view line) {
  size_t at = SkipBlanks(line, 0);
  Text item = at < line.size() && line[at] == kQuote ? QuotedItem(line, at) : PlainItem(line, at);
  if (SkipBlanks(line, at) != line.size()) return std::nullopt;
  return item;
}

}  // namespace kc
