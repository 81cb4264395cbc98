// The command line of the real program: the help, --version, and every other argument refused
// before anything of a run starts; each answer in the host's own text.

#include <gtest/gtest.h>
#include <poll.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/program_host.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/tmux.hpp"

namespace kc::test {
namespace {

struct Answer {
  RunResult run;
  std::string errors;    // standard error
  bool touched = false;  // a file appeared in the directory it ran in
};

// The program runs in one empty directory while the shell sends its standard error to a file in
// another, so the redirection itself cannot make touched true. Whatever entry is left in the
// working directory, even an empty file, sets it.
Answer RunWith(const std::vector<std::string>& arguments) {
  TempDir dir;
  TempDir elsewhere;
  std::string errors = (elsewhere / "errors").string();
  Answer answer;
  answer.run = RunKestconv({.cwd = dir.path(),
                            .input = "test\r\n\r\n",
                            .shell_prefix = "exec 2>" + ShellQuote(errors),
                            .arguments = arguments});
  answer.errors = ReadFile(errors);
  answer.touched = !std::filesystem::is_empty(dir.path());
  return answer;
}

// The one version number of the project, as the build file sets it.
std::string ProjectVersion() {
  std::string cmake = ReadFile(std::filesystem::path(KC_SOURCE_DIR) / "CMakeLists.txt");
  std::smatch found;
  // The group takes digits and dots and stops at the first other character, so "project(kestconv
  // VERSION 1.2.3 LANGUAGES CXX)" would give "1.2.3". No match gives an empty string.
  if (!std::regex_search(cmake, found, std::regex(R"(project\(kestconv VERSION ([0-9.]+))"))) {
    return "";
  }
  // The match holds iterators into cmake, so the group has to become a string of its own before
  // cmake is destroyed.
  return found[1];
}

// Every line ends with the host's line end, and no line end is of the other kind.
bool HostLines(const std::string& text) {
  const std::string end = kPlainLineEnd;
  if (!text.ends_with(end)) return false;
  size_t lf_count = 0, cr_count = 0;
  for (char c : text) {
    lf_count += c == '\n';
    cr_count += c == '\r';
  }
  size_t lines = 0;
  for (size_t at = text.find(end); at != std::string::npos; at = text.find(end, at + end.size())) {
    ++lines;
  }
  return lf_count == lines && cr_count == (end.size() == 2 ? lines : 0);
}

TEST(CommandLine, HelpIsAShortUsageOnStandardOutput) {
  for (const char* option : {"--help", "-h", "/?"}) {
    SCOPED_TRACE(option);
    Answer answer = RunWith({option});
    EXPECT_EQ(answer.run.exit_code, 0);
    const std::string& text = answer.run.output;
    EXPECT_TRUE(text.starts_with("Usage: kestconv" + std::string(kPlainLineEnd))) << text;
    EXPECT_TRUE(text.ends_with(kManualPointer + std::string(kPlainLineEnd))) << text;
    EXPECT_TRUE(HostLines(text)) << text;
    for (const char* part : {"KESTREL", "ADIF", "no arguments", "--version", "--adif3", "/?"}) {
      EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
    // It claims nothing of the loggers that they were not seen to do.
    EXPECT_EQ(text.find("whole"), std::string::npos) << text;
    EXPECT_EQ(answer.errors, "");
    EXPECT_FALSE(answer.touched);
  }
}

TEST(CommandLine, VersionIsTheProjectVersion) {
  ASSERT_NE(ProjectVersion(), "");
  Answer answer = RunWith({"--version"});
  EXPECT_EQ(answer.run.exit_code, 0);
  EXPECT_EQ(answer.run.output, "kestconv " + ProjectVersion() + kPlainLineEnd);
  EXPECT_EQ(answer.errors, "");
  EXPECT_FALSE(answer.touched);
}

// --adif3 goes with either answer, and the first of the two is given.
TEST(CommandLine, Adif3WithHelpOrVersion) {
  const std::string version = "kestconv " + ProjectVersion() + kPlainLineEnd;
  EXPECT_EQ(RunWith({"--adif3", "--version"}).run.output, version);
  EXPECT_EQ(RunWith({"--version", "--adif3", "--help"}).run.output, version);
  Answer help = RunWith({"--adif3", "--help", "--version"});
  EXPECT_TRUE(help.run.output.starts_with("Usage: kestconv" + std::string(kPlainLineEnd)))
      << help.run.output;
  EXPECT_FALSE(help.touched);
}

TEST(CommandLine, AnyOtherArgumentIsRefusedTouchingNothing) {
  struct Case {
    std::vector<std::string> arguments;
    std::string named;
  } cases[] = {
      {{"test"}, "test"},          {{"-x"}, "-x"}, {{"--helpme"}, "--helpme"},
      {{"--help", "log"}, "log"},  {{""}, ""},     {{"--version", "-v"}, "-v"},
      {{"--adif3", "log"}, "log"}, {{"/h"}, "/h"}, {{"/?", "x"}, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    Answer answer = RunWith(c.arguments);
    EXPECT_EQ(answer.run.exit_code, 2);
    EXPECT_EQ(answer.run.output, "");
    EXPECT_EQ(answer.errors,
              "kestconv: unknown argument '" + c.named + "' (see kestconv --help)" + kPlainLineEnd);
    EXPECT_FALSE(answer.touched);
  }
}

// On a terminal: the screen is not cleared and the terminal's modes stay as they were.
TEST(CommandLine, RefusedArgumentLeavesTheTerminalAlone) {
  TempDir dir;
  std::string modes = "stty -a > " + ShellQuote((dir / "before").string());
  std::string after = "stty -a > " + ShellQuote((dir / "after").string());
  // The echo before the program marks the first row, which would vanish if the screen were
  // cleared. The sleep keeps the shell, and with it the terminal, alive while the rows are read.
  std::string script = "echo shown before; " + modes + "; " + ShellQuote(KESTCONV_BINARY) +
                       " log; echo status $?; " + after + "; sleep 30";
  Tmux tmux("sh -c " + ShellQuote(script), dir.path());
  ASSERT_TRUE(tmux.WaitFor("status 2"));
  std::vector<std::string> screen = tmux.Screen();
  // The three rows are indexed below, so a shorter screen has to stop the test here.
  ASSERT_GE(screen.size(), 3u);
  EXPECT_EQ(screen[0], "shown before");
  EXPECT_EQ(screen[1], "kestconv: unknown argument 'log' (see kestconv --help)");
  EXPECT_EQ(screen[2], "status 2");
  // "status 2" is echoed before the second stty starts, so its file may not be there yet. Calling
  // poll without descriptors just sleeps 20 ms, and the loop gives up after ten seconds.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!dir.Exists("after") && std::chrono::steady_clock::now() < deadline) {
    poll(nullptr, 0, 20);
  }
  EXPECT_EQ(dir.Read("after"), dir.Read("before"));
  EXPECT_FALSE(dir.Exists("LOG.LOG"));
}

}  // namespace
}  // namespace kc::test
