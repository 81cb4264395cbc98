// How a run of the real program ends when it fails, is interrupted or is sent a signal.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <regex>
#include <thread>

#include "tests/support/kestrel_record.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/tmux.hpp"

namespace kc::test {
namespace {

const std::regex kLocation(" nel modulo KESTCONV all'indirizzo [0-9A-F]{4}:[0-9A-F]{4}\r\n$");

TEST(Failure, EndOfInputBeforeTheSecondAnswer) {
  TempDir dir;
  dir.Write("TEST.LOG", "");
  RunResult run = RunKestconv({.cwd = dir.path(), .input = "test\r\n"});
  EXPECT_EQ(run.exit_code, 0);
  std::string expected_start =
      "KESTCONV = Conversione da KESTREL a FORMATO ADIF\r\n\r\n\r\n"
      "File da convertire (Senza estensione .LOG)? test\r\n"
      "Eventuale nota da inserire (<Invio> per non darne)\r\n"
      "-->? \r\nInput oltre la fine del file";
  EXPECT_TRUE(run.output.starts_with(expected_start)) << run.output;
  EXPECT_TRUE(std::regex_search(run.output, kLocation)) << run.output;
  EXPECT_FALSE(dir.Exists("TEST.ADI"));
}

TEST(Failure, ClosedStandardInputIsAnInputThatHasEnded) {
  TempDir dir;
  RunResult run = RunKestconv({.cwd = dir.path(), .shell_prefix = "exec 0<&-"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.output.starts_with("KESTCONV =")) << run.output;
  EXPECT_NE(run.output.find("(Senza estensione .LOG)? \r\nInput oltre la fine del file nel"),
            std::string::npos)
      << run.output;
}

TEST(Failure, No87ValueIsWrittenBeforeAnythingElse) {
  TempDir dir;
  RunResult run = RunKestconv({.cwd = dir.path(), .input = "test\r\n\r\n", .env = {"NO87= 8087 "}});
  EXPECT_TRUE(run.output.starts_with("8087 \r\nKESTCONV =")) << run.output;
}

// Every line of an ADIF file cut by a signal is whole.
void ExpectWholeLines(const std::string& adif) {
  ASSERT_TRUE(adif.ends_with("\r\n"));
  size_t lines = 0;
  for (size_t at = 0, end; (end = adif.find("\r\n", at)) != std::string::npos; at = end + 2) {
    std::string line = adif.substr(at, end - at);
    if (++lines > 2) {
      ASSERT_TRUE(line.ends_with("<eor>")) << line;
    }
  }
}

TEST(Failure, TerminatingSignalsLeaveWholeContactLines) {
  const std::string record = Record({});
  std::string log;
  for (int i = 0; i < 300000; ++i) log += record;
  for (int signal : {SIGTERM, SIGHUP}) {
    TempDir dir;
    dir.Write("TEST.LOG", log);
    auto adif = dir / "TEST.ADI";
    RunResult run =
        RunKestconv({.cwd = dir.path(), .input = "test\r\n\r\n", .while_running = [&](int pid) {
                       struct stat st {};
                       while (stat(adif.c_str(), &st) != 0 || st.st_size < 100000) {
                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                       }
                       kill(pid, signal);
                     }});
    EXPECT_EQ(run.signal, signal);
    std::string text = dir.Read("TEST.ADI");
    ExpectWholeLines(text);
    EXPECT_LT(text.size(), log.size() * 2) << "the signal came too late to cut the run";
  }
}

TEST(Failure, SignalWhileWaitingForRedirectedInput) {
  TempDir dir;
  RunResult run =
      RunKestconv({.cwd = dir.path(), .hold_input_open = true, .while_running = [](int pid) {
                     kill(pid, SIGTERM);
                   }});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.signal, SIGTERM);
}

class TerminalFailure : public ::testing::Test {
 protected:
  // The program, then the terminal's modes as the shell finds them afterwards.
  std::string Command() {
    return ShellQuote(KESTCONV_BINARY) + "; stty -a > " + ShellQuote((dir / "modes").string());
  }
  void ExpectTerminalPutBack(Tmux& tmux) {
    ASSERT_TRUE(tmux.WaitForExit());
    std::string modes = dir.Read("modes");
    for (const char* raw : {"-icanon", "-echo ", "-isig", "-icrnl", "-ixon"}) {
      EXPECT_EQ(modes.find(raw), std::string::npos) << raw << " in " << modes;
    }
  }
  TempDir dir;
};

TEST_F(TerminalFailure, ReportThenKeyPromptWaitsForAKey) {
  Tmux tmux("sh -c " + ShellQuote(Command()), dir.path());
  ASSERT_TRUE(tmux.WaitFor("(Senza estensione .LOG)?"));
  tmux.Type("NOMELUNGO");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Premere un tasto per tornare al sistema"));
  std::vector<std::string> screen = tmux.Screen();
  EXPECT_EQ(screen[3], "File da convertire (Senza estensione .LOG)? NOMELUNGO");
  EXPECT_EQ(screen[4], "");
  EXPECT_TRUE(std::regex_match(
      screen[5],
      std::regex("Nome del file errato nel modulo KESTCONV all'indirizzo [0-9A-F]{4}:[0-9A-F]{4}")))
      << screen[5];
  EXPECT_EQ(screen[6], "");
  EXPECT_EQ(screen[7], "Premere un tasto per tornare al sistema");
  EXPECT_FALSE(tmux.WaitForExit(std::chrono::milliseconds(500)));
  tmux.Type("x");
  ExpectTerminalPutBack(tmux);
  EXPECT_FALSE(dir.Exists("NOMELUNG.LOG"));
}

TEST_F(TerminalFailure, CtrlCWhileTypingTheNote) {
  dir.Write("TEST.LOG", "");
  Tmux tmux("sh -c " + ShellQuote(Command()), dir.path());
  ASSERT_TRUE(tmux.WaitFor("(Senza estensione .LOG)?"));
  tmux.Type("test");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("-->?"));
  tmux.Type("nota");
  tmux.Keys({"C-c"});
  ASSERT_TRUE(tmux.WaitFor("Premere un tasto per tornare al sistema"));
  std::vector<std::string> screen = tmux.Screen();
  EXPECT_EQ(screen[5], "-->? nota*Interruzione*");
  EXPECT_EQ(screen[6], "Premere un tasto per tornare al sistema");
  // A key struck during the pause before the prompt is discarded.
  EXPECT_FALSE(tmux.WaitForExit(std::chrono::milliseconds(500)));
  tmux.Keys({"Enter"});
  ExpectTerminalPutBack(tmux);
  EXPECT_TRUE(dir.Exists("TEST.LOG"));
  EXPECT_FALSE(dir.Exists("TEST.ADI"));
}

// The break is looked for only while an answer is typed; keys struck while converting wait unread.
TEST_F(TerminalFailure, CtrlCDuringTheConversionDoesNotStopIt) {
  const int records = 200000;
  std::string log;
  for (int i = 0; i < records; ++i) log += Record({});
  dir.Write("TEST.LOG", log);
  Tmux tmux("sh -c " + ShellQuote(Command()), dir.path());
  ASSERT_TRUE(tmux.WaitFor("(Senza estensione .LOG)?"));
  tmux.Type("test");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("-->?"));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("QSO in lettura:"));
  tmux.Keys({"C-c"});
  EXPECT_TRUE(tmux.WaitFor("QSO in lettura: " + std::to_string(records), std::chrono::seconds(60)));
  ExpectTerminalPutBack(tmux);
  std::string adif = dir.Read("TEST.ADI");
  EXPECT_EQ(std::count(adif.begin(), adif.end(), '\n'), records + 2);
}

// Stopped and continued, with the terminal's modes changed meanwhile (as a shell does): raw mode
// comes back, so the editing keys work again.
TEST_F(TerminalFailure, ContinuedRunTakesRawModeBack) {
  std::string inner = "echo $$ > pid; exec " + ShellQuote(KESTCONV_BINARY);
  Tmux tmux("sh -c " + ShellQuote(inner), dir.path());
  ASSERT_TRUE(tmux.WaitFor("(Senza estensione .LOG)?"));
  std::string pid = dir.Read("pid");
  pid.pop_back();
  ASSERT_EQ(std::system(("kill -STOP " + pid).c_str()), 0);
  ASSERT_EQ(std::system(("stty sane < " + tmux.pane_tty()).c_str()), 0);
  ASSERT_EQ(std::system(("kill -CONT " + pid).c_str()), 0);
  std::string raw_check = "stty -a < " + tmux.pane_tty() + " | grep -q -- -icanon";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::system(raw_check.c_str()) != 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  tmux.Type("abc");
  tmux.Keys({"Left", "Left", "IC"});
  tmux.Type("X");
  ASSERT_TRUE(tmux.WaitFor("(Senza estensione .LOG)? aXbc"));
  tmux.Keys({"C-c"});
  ASSERT_TRUE(tmux.WaitFor("*Interruzione*"));
}

// A signal while the program waits for a key, and a crash: the terminal is put back either way.
TEST_F(TerminalFailure, SignalsPutTheTerminalBack) {
  for (const char* signal : {"TERM", "HUP", "SEGV"}) {
    TempDir run_dir;
    std::string inner = "echo $$ > pid; exec " + ShellQuote(KESTCONV_BINARY);
    // The pane stays alive afterwards, so that its cursor can still be read.
    std::string command =
        "sh -c " + ShellQuote(inner) + "; stty -a > modes.new; " + "mv modes.new modes; sleep 30";
    Tmux tmux("sh -c " + ShellQuote(command), run_dir.path());
    ASSERT_TRUE(tmux.WaitFor("(Senza estensione .LOG)?")) << signal;
    std::string pid = run_dir.Read("pid");
    pid.pop_back();
    ASSERT_EQ(std::system(("kill -" + std::string(signal) + " " + pid).c_str()), 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!run_dir.Exists("modes") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::string modes = run_dir.Read("modes");
    for (const char* raw : {"-icanon", "-echo ", "-isig", "-icrnl", "-ixon"}) {
      EXPECT_EQ(modes.find(raw), std::string::npos) << signal << ": " << raw << " in " << modes;
    }
    EXPECT_TRUE(tmux.cursor_visible()) << signal;
  }
}

}  // namespace
}  // namespace kc::test
