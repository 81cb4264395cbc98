// The program as a job that an interactive shell starts in the background: it runs to its end,
// never stopped for the terminal and changing none of its modes, and converts as in the
// foreground. A job moved between foreground and background later leaves the shell's modes
// alone too.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/kestrel_record.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/shell.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/tmux.hpp"

namespace kc::test {
namespace {

using std::chrono::seconds;

const std::string kProgram = ShellQuote(KESTCONV_BINARY);

std::string Log() {
  return Record({}) + Record({.call = "Q2XYZ", .comment = "\\MI QRP"}) +
         Record({.band_code = "7  ", .mode_code = "CW ", .locator = "------"});
}

// An interactive bash in a pane, with job control as a person's shell has it.
class JobShell {
 public:
  explicit JobShell(const TempDir& dir)
      : dir_(dir),
        tmux_("env HISTFILE=/dev/null PS1='$ ' bash --norc --noprofile -i", dir.path(), 80, 40) {}
  ~JobShell() {
    // A job that did not end is not left behind (a stopped one ends with the shell's hang-up).
    if (dir_.Exists("pid") && !dir_.Exists("status")) {
      kill(std::atoi(dir_.Read("pid").c_str()), SIGKILL);
    }
  }
  JobShell(const JobShell&) = delete;
  JobShell& operator=(const JobShell&) = delete;

  void Type(const std::string& line) {
    tmux_.Type(line);
    tmux_.Keys({"Enter"});
  }
  // Polls until `condition` holds; false at the deadline.
  static bool Until(const std::function<bool()>& condition, seconds timeout = seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  // Each line typed writes its results under a temporary name first: a file appears whole.
  bool WaitForFile(const std::string& name) {
    return Until([&] { return dir_.Exists(name); });
  }
  // Polls until the terminal is in the program's raw mode (the shell's line editor keeps the
  // signal keys).
  bool WaitForRawMode() { return tmux_.WaitForModeOff("isig", seconds(30)); }
  Tmux& tmux() { return tmux_; }

 private:
  const TempDir& dir_;
  Tmux tmux_;
};

// The shell's commands that keep the exit status of the last command in `name` once `then` has
// run: the file appears whole, after everything else.
std::string StatusInto(const std::string& name, const std::string& then) {
  return "echo $? > " + name + ".new; " + then + "; mv " + name + ".new " + name;
}

std::vector<std::string> Lines(const std::string& transcript) {
  std::vector<std::string> lines;
  std::istringstream in(transcript);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

// Whether the pane shows the lines one under the other.
bool ShowsLines(const std::vector<std::string>& screen, const std::vector<std::string>& lines) {
  for (size_t top = 0; top + lines.size() <= screen.size(); ++top) {
    bool all = true;
    for (size_t i = 0; i < lines.size() && all; ++i) all = screen[top + i] == lines[i];
    if (all) return true;
  }
  return false;
}

struct JobCase {
  const char* name;
  std::string redirection;  // of standard output; none leaves it the terminal
  bool tostop;              // the terminal stops background jobs that write to it
};

void PrintTo(const JobCase& c, std::ostream* os) {
  *os << c.name;
}

class BackgroundJob : public testing::TestWithParam<JobCase> {};

TEST_P(BackgroundJob, RunsToItsEndAsInTheForeground) {
  const JobCase& c = GetParam();
  TempDir dir;
  dir.Write("TEST.LOG", Log());
  dir.Write("in", "test\nnota\n");
  JobShell shell(dir);
  shell.Type(kProgram + " < in > foreground.out; " +
             StatusInto("foreground.status", "mv TEST.ADI foreground.adi"));
  ASSERT_TRUE(shell.WaitForFile("foreground.status"));
  ASSERT_EQ(dir.Read("foreground.status"), "0\n");
  const std::string transcript = dir.Read("foreground.out");
  ASSERT_TRUE(transcript.ends_with("QSO in lettura: 3 \r\n")) << transcript;

  const std::string stop = c.tostop ? "stty tostop; " : "";
  const std::string back = c.tostop ? "; stty -tostop" : "";
  shell.Type("printf '\\033[H\\033[2J'; " + stop + "stty -a > modes.before; " + kProgram +
             " < in " + c.redirection + " & echo $! > pid.new; mv pid.new pid; wait $!; " +
             StatusInto("status", "stty -a > modes.after" + back));
  ASSERT_TRUE(shell.WaitForFile("status")) << "the job did not end";
  EXPECT_EQ(dir.Read("status"), "0\n");
  EXPECT_EQ(dir.Read("TEST.ADI"), dir.Read("foreground.adi"));
  EXPECT_EQ(dir.Read("modes.after"), dir.Read("modes.before"));
  if (c.redirection.empty()) {
    EXPECT_TRUE(ShowsLines(shell.tmux().Screen(), Lines(transcript)))
        << testing::PrintToString(shell.tmux().Screen());
  } else {
    EXPECT_EQ(dir.Read("out"), transcript);
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, BackgroundJob,
                         testing::Values(JobCase{"ToAFile", "> out", false},
                                         JobCase{"ToTheTerminal", "", false},
                                         JobCase{"ToTheTerminalThatStopsWriters", "", true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Its standard input the terminal, which a job in the background may not read: no answer
// comes, as from an input that has ended, and the first question ends the run.
TEST(BackgroundJobOnTheTerminal, ReadingItGivesNoAnswers) {
  TempDir dir;
  dir.Write("TEST.LOG", Log());
  JobShell shell(dir);
  shell.Type("stty -a > modes.before; " + kProgram + " & echo $! > pid.new; mv pid.new pid; " +
             "wait $!; " + StatusInto("status", "stty -a > modes.after"));
  ASSERT_TRUE(shell.WaitForFile("status")) << "the job did not end";
  EXPECT_EQ(dir.Read("status"), "62\n");
  EXPECT_TRUE(shell.tmux().WaitFor("Input oltre la fine del file nel modulo KESTCONV"));
  EXPECT_EQ(dir.Read("modes.after"), dir.Read("modes.before"));
  EXPECT_FALSE(dir.Exists("TEST.ADI"));
}

// Started in the background, stopped, and continued in the foreground: it goes on as it began,
// leaving the terminal as the shell has it.
TEST(BackgroundJobMoved, ToTheForegroundGoesOnAsItBegan) {
  TempDir reference;
  reference.Write("TEST.LOG", Log());
  ASSERT_EQ(RunKestconv({.cwd = reference.path(), .input = "test\nnota\n"}).exit_code, 0);
  TempDir dir;
  dir.Write("TEST.LOG", Log());
  const std::string fifo = (dir / "answers").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Open for reading too, so that neither side waits for the other to open it.
  const int answers = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(answers, 0);
  JobShell shell(dir);
  shell.Type("stty -a > modes.before; " + kProgram +
             " < answers > out & echo $! > pid.new; mv pid.new pid");
  ASSERT_TRUE(shell.WaitForFile("pid"));
  ASSERT_EQ(write(answers, "test\n", 5), 5);
  shell.Type("kill -STOP %1");
  ASSERT_TRUE(JobShell::Until([&] {
    std::filesystem::remove(dir / "stopped");
    shell.Type("jobs -s > stopped.new; mv stopped.new stopped");
    return shell.WaitForFile("stopped") && !dir.Read("stopped").empty();
  })) << "the job was not stopped";
  ASSERT_EQ(write(answers, "nota\n", 5), 5);
  close(answers);
  shell.Type("fg; " + StatusInto("status", "stty -a > modes.after"));
  ASSERT_TRUE(shell.WaitForFile("status")) << "the job did not end";
  EXPECT_EQ(dir.Read("status"), "0\n");
  EXPECT_EQ(dir.Read("out"), Transcript("test", "nota", 3));
  EXPECT_EQ(dir.Read("TEST.ADI"), reference.Read("TEST.ADI"));
  EXPECT_EQ(dir.Read("modes.after"), dir.Read("modes.before"));
}

// Started in the foreground, stopped and continued in the background: putting its raw mode back
// there stops it again, so that it takes the terminal only once it is in the foreground again,
// and the shell's modes stay the shell's.
TEST(BackgroundJobMoved, FromTheForegroundWaitsForItAgain) {
  TempDir dir;
  dir.Write("TEST.LOG", Log());
  JobShell shell(dir);
  shell.Type("stty -a > modes.before; sh -c " +
             ShellQuote("echo $$ > pid.new; mv pid.new pid; exec " + kProgram));
  ASSERT_TRUE(shell.WaitForFile("pid"));
  ASSERT_TRUE(shell.WaitForRawMode());
  kill(std::atoi(dir.Read("pid").c_str()), SIGSTOP);
  ASSERT_TRUE(shell.tmux().WaitFor("Stopped")) << testing::PrintToString(shell.tmux().Screen());
  shell.Type(
      "bg; stty -a > modes.in.background.new; mv modes.in.background.new modes.in.background");
  ASSERT_TRUE(shell.WaitForFile("modes.in.background"));
  shell.Type("fg; " + StatusInto("status", "stty -a > modes.after"));
  ASSERT_TRUE(shell.WaitForRawMode());
  shell.tmux().Type("test");
  shell.tmux().Keys({"Enter"});
  ASSERT_TRUE(shell.tmux().WaitFor("-->?"));
  shell.tmux().Type("nota");
  shell.tmux().Keys({"Enter"});
  ASSERT_TRUE(shell.WaitForFile("status")) << "the run did not end";
  EXPECT_EQ(dir.Read("status"), "0\n");
  EXPECT_EQ(dir.Read("modes.in.background"), dir.Read("modes.before"));
  EXPECT_EQ(dir.Read("modes.after"), dir.Read("modes.before"));
  EXPECT_TRUE(dir.Read("TEST.ADI").starts_with("CONVERSIONE LOG test TIPO KESTREL"));
}

}  // namespace
}  // namespace kc::test
