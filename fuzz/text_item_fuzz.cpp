// A typed line taken apart as one text item: whatever the bytes, the item is a piece of the line,
// blanks in front of the line change nothing, a line without quotes and commas is always one
// item (without the blanks around it), and a quoted item without quotes reads back as itself.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/require.hpp"
#include "services/input/text_item.hpp"

namespace {

using kc::fuzz::Require;

std::string_view WithoutOuterBlanks(std::string_view line) {
  size_t first = line.find_first_not_of(" \t\n");
  if (first == std::string_view::npos) return {};
  line.remove_prefix(first);
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  std::optional<kc::Text> item = kc::TakeTextItem(line);

  Require(kc::TakeTextItem(" \t" + std::string(line)) == item, "leading blanks are skipped", line);
  bool plain = line.find_first_of("\",") == std::string_view::npos;
  if (plain) {
    Require(item.has_value(), "a line without quotes and commas is one item", line);
    Require(*item == WithoutOuterBlanks(line), "the plain item is the line without its blanks",
            *item);
  }
  if (!item) {
    Require(!plain, "only quotes and commas refuse a line", line);
    return 0;
  }
  Require(line.find(*item) != std::string_view::npos, "the item is a piece of the line", *item);
  if (item->find('"') == std::string::npos) {
    Require(kc::TakeTextItem("\"" + *item + "\"") == item, "quoting keeps the item", *item);
    Require(kc::TakeTextItem(" \"" + *item) == item, "an unclosed quote runs to the end", *item);
  }
  return 0;
}
