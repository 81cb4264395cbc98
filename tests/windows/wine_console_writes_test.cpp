// Bytes cut into writes that each fit the row of Wine's console: each case's bytes, given to
// successive calls, and the writes they give, one a line; "<<" marks a write that rewinds Wine's
// cursor first, and "^[" stands for Esc.

#include "platform/windows/wine_console_writes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kc {
namespace {

std::string Shown(const std::vector<WineWrite>& writes) {
  std::string shown;
  for (const WineWrite& write : writes) {
    if (!shown.empty()) shown += "\n";
    if (write.rewind) shown += "<<";
    for (char c : write.bytes) shown += c == '\x1b' ? std::string("^[") : std::string(1, c);
  }
  return shown;
}

struct Case {
  const char* name;
  std::vector<std::string_view> calls;
  std::string writes;
};

TEST(WineConsoleWrites, BytesAreCutIntoWritesThatFitTheRow) {
  constexpr int kRoom = 10;
  const Case cases[] = {
      {"nothing", {""}, ""},
      {"short text", {"abc"}, "abc"},
      {"the row's room exactly", {"0123456789"}, "0123456789"},
      {"one character more", {"0123456789X"}, "0123456789\n<<^[[1;11HX"},
      {"a sequence takes a cell a byte", {"\x1b[5;3Habcd"}, "^[[5;3Habcd"},
      {"after a position, the rewind goes back to it",
       {"\x1b[5;3Habcde"},
       "^[[5;3Habcd\n<<^[[5;7He"},
      {"a sequence that does not fit is never cut",
       {"012345678\x1b[2;1Hx"},
       "012345678\n<<^[[1;10H^[[2;1H\n<<^[[2;1Hx"},
      {"a UTF-8 character takes one cell", {"ééééééééééé"}, "éééééééééé\n<<^[[1;11Hé"},
      {"controls take none", {"0123456789\r\n"}, "0123456789\r\n"},
      {"the row fills across calls", {"01234", "567890"}, "01234\n56789\n<<^[[1;11H0"},
      {"a call that starts on a full row", {"0123456789", "x"}, "0123456789\n<<^[[1;11Hx"},
  };
  for (const Case& c : cases) {
    WineConsoleWrites cutter(kRoom);
    std::vector<WineWrite> all;
    for (std::string_view bytes : c.calls) {
      std::vector<WineWrite> writes;
      cutter.Cut(bytes, writes);
      all.insert(all.end(), writes.begin(), writes.end());
    }
    EXPECT_EQ(Shown(all), c.writes) << c.name;
  }
}

}  // namespace
}  // namespace kc
