// The manual page against the program: its example of a failure report is the report the program
// prints, and DIAGNOSTICS holds each failure that runs give, with the message they print.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "services/errors/message_catalogue.hpp"
#include "tests/support/kestrel_record.hpp"
#include "tests/support/program_host.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace kc::test {
namespace {

std::string Page() {
  std::string page = ReadFile(std::filesystem::path(KC_SOURCE_DIR) / "doc" / "kestconv.1.in");
  // The page's one accented letter, as the program writes it in code page 437.
  return std::regex_replace(page, std::regex(R"(\\\(`a)"), "\x85");
}

// DIAGNOSTICS: each entry's number and its message.
std::map<int, std::string> Diagnostics() {
  std::string page = Page();
  std::string section = page.substr(page.find(".SH DIAGNOSTICS"));
  section = section.substr(0, section.find(".SH ", 1));
  std::map<int, std::string> entries;
  static const std::regex kEntry(R"re(\.BR "([^"]+)" " \(([0-9]+)\))re");
  for (std::sregex_iterator it(section.begin(), section.end(), kEntry), end; it != end; ++it) {
    entries[std::stoi((*it)[2])] = (*it)[1];
  }
  return entries;
}

TEST(ManualPage, ExampleReportIsTheOneTheProgramPrints) {
  std::string page = Page();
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

TEST(ManualPage, EachDiagnosticIsTheCataloguesMessageOfItsNumber) {
  std::map<int, std::string> entries = Diagnostics();
  ASSERT_GE(entries.size(), 20u);
  for (const auto& [number, text] : entries) {
    EXPECT_EQ(FailureMessage(static_cast<uint16_t>(number)), text) << number;
  }
}

// The failures that runs give from what an operator types or keeps on the disk; the rest (the
// disk's own faults) the fault tests give, and they are listed as well.
TEST(ManualPage, DiagnosticsListEveryFailureARunGives) {
  struct Case {
    const char* name;
    std::string log;           // TEST.LOG's bytes; nothing for no log
    std::string shell_prefix;  // limits set before the run
  } cases[] = {
      {"SCRN:", "", ""},     {"test", Record({.date = "01/01/E%"}), ""},
      {"PRN", "", ""},       {"nolog", "", ""},
      {"KYBD:", "", ""},     {"test", Record({}), "ulimit -f 0"},
      {"contest96", "", ""}, {"COM1:", "", ""},
      {"D:test", "", ""},    {"nodir/test", "", ""},
  };
  const std::map<int, std::string> entries = Diagnostics();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (kUnderWine && !c.shell_prefix.empty()) continue;
    TempDir dir;
    if (!c.log.empty()) dir.Write("TEST.LOG", c.log);
    RunResult run = RunKestconv({.cwd = dir.path(),
                                 .input = std::string(c.name) + "\r\n\r\n",
                                 .shell_prefix = c.shell_prefix});
    ASSERT_GT(run.exit_code, 2) << run.output;
    auto entry = entries.find(run.exit_code);
    ASSERT_NE(entry, entries.end()) << run.exit_code << " is not in DIAGNOSTICS";
    EXPECT_NE(run.output.find("\r\n" + entry->second + " nel modulo KESTCONV"), std::string::npos)
        << run.output;
  }
  // Input that ends before the note.
  TempDir dir;
  dir.Write("TEST.LOG", Record({}));
  RunResult run = RunKestconv({.cwd = dir.path(), .input = "test\r\n"});
  EXPECT_EQ(run.exit_code, 62);
  EXPECT_TRUE(entries.contains(62));
  for (int disk_fault : {25, 57, 63, 67, 68, 70, 71, 72, 75, 76}) {
    EXPECT_TRUE(entries.contains(disk_fault)) << disk_fault;
  }
}

}  // namespace
}  // namespace kc::test
