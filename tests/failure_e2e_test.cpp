// How a run of the real program ends when it fails, is interrupted or is sent a signal.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <thread>
#include <vector>

#include "tests/support/kestrel_record.hpp"
#include "tests/support/program_host.hpp"
#include "tests/support/pty.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/shell.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/tmux.hpp"

namespace kc::test {
namespace {

const std::regex kLocation(" nel modulo KESTCONV all'indirizzo [0-9A-F]{4}:[0-9A-F]{4}\r\n$");

TEST(Failure, EndOfInputBeforeTheSecondAnswer) {
  TempDir dir;
  dir.Write("TEST.LOG", "");
  RunResult run = RunKestconv({.cwd = dir.path(), .input = "test\r\n"});
  EXPECT_EQ(run.exit_code, 62);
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
  EXPECT_EQ(run.exit_code, 62);
  EXPECT_TRUE(run.output.starts_with("KESTCONV =")) << run.output;
  EXPECT_NE(run.output.find("(Senza estensione .LOG)? \r\nInput oltre la fine del file nel"),
            std::string::npos)
      << run.output;
}

// A script sees how the run ended: 0, or the number of the failure reported.
TEST(Failure, ExitStatusIsTheNumberReported) {
  const std::string log = Record({}) + Record({});
  struct Case {
    const char* what;
    std::string input;
    std::string log;  // nothing: no log on the disk
    std::string shell_prefix;
    int exit_code;
  } cases[] = {
      {"converted", "test\r\n\r\n", log, "", 0},
      {"bad file name", "abcdefghij\r\n", "", "", 64},
      {"path not found", "nodir\\test\r\n", "", "", 76},
      {"input past its end", "test\r\n", log, "", 62},
      {"full disk", "test\r\n\r\n", log, "ulimit -f 0", 61},
      {"unreadable year", "test\r\n\r\n", Record({.date = "01/01/E%"}), "", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A file-size limit would stop Wine itself, not the program's writes.
    if (kUnderWine && !c.shell_prefix.empty()) continue;
    TempDir dir;
    if (!c.log.empty()) dir.Write("TEST.LOG", c.log);
    RunResult run =
        RunKestconv({.cwd = dir.path(), .input = c.input, .shell_prefix = c.shell_prefix});
    EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(std::regex_search(run.output, kLocation), c.exit_code != 0) << run.output;
  }
}

// Byte 3 in redirected input is the break: "*Interruzione*", the files closed, then the process
// ends as Ctrl+C ends a program of its system (by SIGINT on Linux).
TEST(Failure, InterruptionInRedirectedInputEndsAsCtrlCEndsAProgram) {
  TempDir dir;
  dir.Write("TEST.LOG", Record({}));
  RunResult run = RunKestconv({.cwd = dir.path(), .input = "test\r\nno\x03ta\r\n"});
  EXPECT_EQ(run.signal, kInterruptedSignal);
  EXPECT_EQ(run.exit_code, kInterruptedExitCode);
  EXPECT_TRUE(run.output.ends_with("-->? *Interruzione*")) << run.output;
  EXPECT_EQ(dir.Read("TEST.LOG"), Record({}));
  EXPECT_FALSE(dir.Exists("TEST.ADI"));
}

// What a shell loop over several logs, one of them missing, sees of each run.
TEST(Failure, ShellLoopSeesEachStatus) {
  TempDir dir;
  dir.Write("A.LOG", Record({}));
  dir.Write("C.LOG", Record({.date = "01/01/E%"}));
  std::string script = "cd " + ShellQuote(dir.path().string()) +
                       " && for n in a b c; do printf '%s\\r\\n\\r\\n' $n | " +
                       ShellQuote(KESTCONV_BINARY) +
                       " >/dev/null; echo \"$n $?\"; done; printf 'a\\r\\n\\003' | " +
                       ShellQuote(KESTCONV_BINARY) + " >/dev/null; echo \"break $?\"";
  // In a session of its own: no terminal for the program to find.
  const std::string seen = CommandOutput("setsid -w bash -c " + ShellQuote(script));
  EXPECT_EQ(seen, "a 0\nb 53\nc 13\nbreak " + std::to_string(kInterruptedShellStatus) + "\n");
  EXPECT_FALSE(dir.Exists("B.LOG"));
  EXPECT_FALSE(dir.Exists("B.ADI"));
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

// Whether the program, a child of this process, has ended; it is left for its waiter to reap.
bool Ended(int pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// Sends the signals to the program once its ADIF file has grown to `size` bytes; a program that
// never gets there is left alone, and the test's own checks say what went wrong.
std::function<void(int)> SignalAtSize(const std::filesystem::path& adif, off_t size,
                                      std::vector<int> signals) {
  return [adif, size, signals](int pid) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    struct stat st {};
    while (stat(adif.c_str(), &st) != 0 || st.st_size < size) {
      if (std::chrono::steady_clock::now() > deadline || Ended(pid)) {
        ADD_FAILURE() << adif << " did not reach " << size << " bytes";
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int signal : signals) kill(pid, signal);
  };
}

TEST(Failure, TerminatingSignalsLeaveWholeContactLines) {
  const std::string record = Record({});
  std::string log;
  for (int i = 0; i < 300000; ++i) log += record;
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGUSR1, SIGALRM, SIGRTMIN}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir dir;
    dir.Write("TEST.LOG", log);
    auto adif = dir / "TEST.ADI";
    RunResult run = RunKestconv({.cwd = dir.path(),
                                 .input = "test\r\n\r\n",
                                 .while_running = SignalAtSize(adif, 100000, {signal})});
    EXPECT_EQ(run.signal, signal);
    std::string text = dir.Read("TEST.ADI");
    ExpectWholeLines(text);
    EXPECT_LT(text.size(), log.size() * 2) << "the signal came too late to cut the run";
  }
}

// A signal the caller left ignored (nohup, a background job) is no reason to end.
TEST(Failure, SignalsLeftIgnoredStayIgnored) {
  const std::string record = Record({});
  std::string log;
  for (int i = 0; i < 100000; ++i) log += record;
  TempDir dir;
  dir.Write("TEST.LOG", log);
  auto adif = dir / "TEST.ADI";
  RunResult run = RunKestconv({.cwd = dir.path(),
                               .input = "test\r\n\r\n",
                               .shell_prefix = "trap '' USR1 HUP",
                               .while_running = SignalAtSize(adif, 1000, {SIGUSR1, SIGHUP})});
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_code, 0);
  std::string text = dir.Read("TEST.ADI");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 100000 + 2);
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
  // The program, then its exit status and the terminal's modes as the shell finds them.
  std::string Command() {
    return ShellQuote(KESTCONV_BINARY) + "; echo $? > " + ShellQuote((dir / "status").string()) +
           "; stty -a > " + ShellQuote((dir / "modes").string());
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
  EXPECT_EQ(dir.Read("status"), "64\n");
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
  // Only after the key: the shell sees a program ended by SIGINT.
  EXPECT_EQ(dir.Read("status"), "130\n");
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
  EXPECT_EQ(dir.Read("status"), "0\n");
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
  ASSERT_TRUE(tmux.WaitForModeOff("icanon"));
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

// The terminal's modes as stty shows them.
std::string Modes(const std::string& tty) {
  return CommandOutput("stty -a -F " + ShellQuote(tty));
}

// Whether the last of the two sequences in the terminal's bytes is `on`.
bool LastIs(const std::string& bytes, const std::string& on, const std::string& off) {
  size_t last_on = bytes.rfind(on);
  size_t last_off = bytes.rfind(off);
  return last_on != std::string::npos && (last_off == std::string::npos || last_off < last_on);
}

// The program with a pseudo-terminal as its controlling terminal; killed if the test leaves it.
class OnPty {
 public:
  OnPty(const Pty& pty, const std::filesystem::path& cwd) {
    pid_ = fork();
    if (pid_ != 0) return;
    setsid();
    ioctl(pty.slave(), TIOCSCTTY, 0);
    dup2(pty.slave(), 0);
    dup2(pty.slave(), 1);
    if (chdir(cwd.c_str()) != 0) _exit(126);
    for (int s : {SIGINT, SIGQUIT, SIGUSR1, SIGALRM}) signal(s, SIG_DFL);
    execl(KESTCONV_BINARY, KESTCONV_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  ~OnPty() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  OnPty(const OnPty&) = delete;
  OnPty& operator=(const OnPty&) = delete;

  pid_t pid() const { return pid_; }
  // The wait status once the program has ended, reading the terminal meanwhile; -1 at the
  // deadline.
  int Wait(Pty& pty, std::string& shown, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return -1;
      shown += pty.ReadUntil("\x1b[?7h", std::chrono::milliseconds(20));
    }
    pid_ = -1;
    shown += pty.Drain();
    return status;
  }

 private:
  pid_t pid_ = -1;
};

// The program on a pseudo-terminal of its own, ended by a signal while it waits for the name:
// the terminal is as it was, the cursor shown and auto-wrap on again.
TEST(SignalOnTerminal, EveryTerminatingSignalPutsTheTerminalBack) {
  for (int signal : {SIGINT, SIGUSR1, SIGALRM}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir dir;
    Pty pty;
    const std::string tty = ttyname(pty.slave());
    const std::string before = Modes(tty);
    OnPty run(pty, dir.path());
    ASSERT_GT(run.pid(), 0);
    // The cursor is shown where the name is to be typed.
    std::string shown = pty.ReadUntil(".LOG)?\x1b[4;45H");
    ASSERT_NE(shown.find(".LOG)?"), std::string::npos) << shown;
    EXPECT_NE(Modes(tty), before) << "the program did not take the terminal";
    kill(run.pid(), signal);
    int status = run.Wait(pty, shown, std::chrono::seconds(10));
    ASSERT_NE(status, -1) << "the program did not end";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(Modes(tty), before);
    EXPECT_TRUE(LastIs(shown, "\x1b[?25h", "\x1b[?25l")) << "cursor hidden";
    EXPECT_TRUE(LastIs(shown, "\x1b[?7h", "\x1b[?7l")) << "auto-wrap off";
  }
}

}  // namespace
}  // namespace kc::test
