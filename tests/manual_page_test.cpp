// The manual page's example of a failure report is the report the program prints.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace kc::test {
namespace {

TEST(ManualPage, ExampleReportIsTheOneTheProgramPrints) {
  std::string page = ReadFile(std::filesystem::path(KC_SOURCE_DIR) / "doc" / "kestconv.1.in");
  for (char& c : page) c = c == '\n' ? ' ' : c;  // the example may be broken across lines
  std::smatch example;
  ASSERT_TRUE(std::regex_search(
      page, example,
      std::regex("for example \"(Nome del file errato nel modulo KESTCONV all'indirizzo "
                 "[0-9A-F]{4}:[0-9A-F]{4})\"")));
  TempDir dir;
  // Nine characters: too long for a DOS name.
  RunResult run = RunKestconv({.cwd = dir.path(), .input = "contest96\n"});
  EXPECT_EQ(run.exit_code, 64);
  EXPECT_TRUE(run.output.ends_with("\r\n" + example[1].str() + "\r\n")) << run.output;
}

}  // namespace
}  // namespace kc::test
