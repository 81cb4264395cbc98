#include "services/text_item.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kc {
namespace {

struct Case {
  std::string line;
  std::optional<Text> item;  // nothing: refused
};

class TakesItem : public testing::TestWithParam<Case> {};

TEST_P(TakesItem, FromLine) {
  EXPECT_EQ(TakeTextItem(GetParam().line), GetParam().item) << '[' << GetParam().line << ']';
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TakesItem,
    testing::Values(Case{"", ""}, Case{"     ", ""}, Case{"TEST", "TEST"}, Case{"  abc   ", "abc"},
                    Case{"logs\\test", "logs\\test"}, Case{"a b  c ", "a b  c"},
                    Case{"\t abc\t", "abc\t"}, Case{"\"a b,c\"", "a b,c"},
                    Case{"  \"a b,c\"   ", "a b,c"}, Case{"\"abc  ", "abc  "}, Case{"\"", ""},
                    Case{"\"\"", ""}, Case{"a\"b\"", "a\"b\""}, Case{"a,b", std::nullopt},
                    Case{"abc,", std::nullopt}, Case{",", std::nullopt},
                    Case{"\"abc\"x", std::nullopt}, Case{"\"abc\" x", std::nullopt},
                    Case{"\"a\",\"b\"", std::nullopt}, Case{"\xe0\x85\xff", "\xe0\x85\xff"}));

}  // namespace
}  // namespace kc
