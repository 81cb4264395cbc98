/*
 * Checks how TakeTextItem takes one item from an input line or refuses the line, using one table
 * of lines and results.
 */
#include "services/input/text_item.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kc {
namespace {

struct Case {
  std::string line;
  std::optional<Text> item;  // nothing: refused
};

TEST(TextItem, TakenFromTheLineOrRefused) {
  // Without quotes, blanks at both ends go, a tab goes only in front, and a comma refuses the
  // line. A quote in front keeps blanks and commas up to the next quote or the line's end, and
  // only blanks may follow the closing one. A quote further in is an ordinary character.
  const Case cases[] = {Case{"", ""},
                        Case{"     ", ""},
                        Case{"TEST", "TEST"},
                        Case{"  abc   ", "abc"},
                        Case{"logs\\test", "logs\\test"},
                        Case{"a b  c ", "a b  c"},
                        Case{"\t abc\t", "abc\t"},
                        Case{"\"a b,c\"", "a b,c"},
                        Case{"  \"a b,c\"   ", "a b,c"},
                        Case{"\"abc  ", "abc  "},
                        Case{"\"", ""},
                        Case{"\"\"", ""},
                        Case{"a\"b\"", "a\"b\""},
                        Case{"a,b", std::nullopt},
                        Case{"abc,", std::nullopt},
                        Case{",", std::nullopt},
                        Case{"\"abc\"x", std::nullopt},
                        Case{"\"abc\" x", std::nullopt},
                        Case{"\"a\",\"b\"", std::nullopt},
                        Case{"\xe0\x85\xff", "\xe0\x85\xff"}};
  for (const Case& c : cases) EXPECT_EQ(TakeTextItem(c.line), c.item) << '[' << c.line << ']';
}

}  // namespace
}  // namespace kc
