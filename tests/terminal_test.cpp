#include "platform/posix/terminal.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/posix/signals.hpp"
#include "platform/screen/screen_frames.hpp"
#include "tests/support/pty.hpp"

namespace kc {
namespace {

using test::Pty;

termios Modes(int fd) {
  termios t{};
  tcgetattr(fd, &t);
  return t;
}

TEST(Terminal, RawModeWhileOwnedAndTheModesPutBack) {
  Pty pty;
  const termios before = Modes(pty.slave());
  Terminal terminal(pty.slave(), false);
  terminal.EnterRawMode();
  const termios raw = Modes(pty.slave());
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR), 0u);
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_NE(pty.ReadUntil("\x1b[?7l").find("\x1b[?7l"), std::string::npos);
  terminal.LeaveRawMode();
  const termios after = Modes(pty.slave());
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_NE(pty.ReadUntil("\x1b[?7h").find("\x1b[?7h"), std::string::npos);
}

TEST(Terminal, EmergencyRestorePutsTheModesBack) {
  Pty pty;
  const termios before = Modes(pty.slave());
  Terminal terminal(pty.slave(), false);
  terminal.EnterRawMode();
  pty.Drain();
  Terminal::EmergencyRestore();
  EXPECT_EQ(Modes(pty.slave()).c_lflag, before.c_lflag);
  EXPECT_NE(pty.ReadUntil("\x1b[?7h").find("\x1b[?25h\x1b[0 q\x1b[?7h"), std::string::npos);
}

TEST(Terminal, DestructorLeavesRawMode) {
  Pty pty;
  const termios before = Modes(pty.slave());
  {
    Terminal terminal(pty.slave(), false);
    terminal.EnterRawMode();
  }
  EXPECT_EQ(Modes(pty.slave()).c_lflag, before.c_lflag);
}

struct SizeCase {
  int columns;
  int rows;
  int want_columns;
  int want_rows;
};

// The terminal reports its size as it is; the screen takes it within its limits.
TEST(Terminal, SizeClamped) {
  constexpr SizeCase kCases[] = {
      {80, 25, 80, 25}, {100, 30, 100, 30}, {20, 10, 40, 25}, {300, 300, 255, 255}};
  Pty pty;
  Terminal terminal(pty.slave(), false);
  for (const SizeCase& c : kCases) {
    pty.Resize(c.columns, c.rows);
    int columns = 0;
    int rows = 0;
    ASSERT_TRUE(terminal.WindowSize(columns, rows));
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(rows, c.rows);
    ScreenFrames frames(columns, rows, false);
    EXPECT_EQ(frames.screen().width(), c.want_columns);
    EXPECT_EQ(frames.screen().height(), c.want_rows);
  }
  ScreenFrames unknown(0, 0, false);
  EXPECT_EQ(unknown.screen().width(), 80);
  EXPECT_EQ(unknown.screen().height(), 25);
}

bool WaitForByte(Terminal& terminal) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!terminal.ByteWaiting()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(Terminal, ReadingBytes) {
  Pty pty;
  Terminal terminal(pty.slave(), false);
  terminal.EnterRawMode();
  EXPECT_FALSE(terminal.ByteWaiting());
  EXPECT_EQ(terminal.ReadByte(0), -1);
  pty.Type("a\r\x03\xC3");
  ASSERT_TRUE(WaitForByte(terminal));
  EXPECT_EQ(terminal.ReadByte(-1), 'a');
  EXPECT_EQ(terminal.ReadByte(-1), '\r');  // no CR mapping
  EXPECT_EQ(terminal.ReadByte(-1), 3);     // Ctrl+C is a byte, not a signal
  EXPECT_EQ(terminal.ReadByte(1000), 0xC3);
  pty.Type("xyz");
  ASSERT_TRUE(WaitForByte(terminal));
  terminal.DiscardInput();
  EXPECT_FALSE(terminal.ByteWaiting());
}

// A stop and continuation that came while the program was not waiting for a key (while it drew
// the screen, say): the next wait puts raw mode back over the shell's modes and repaints before
// it waits, or a job continued in the foreground would read keys in the shell's modes.
TEST(Terminal, ContinuedOutsideAWaitPutsRawModeBackBeforeTheNext) {
  InstallSignalHandlers();
  Pty pty;
  Terminal terminal(pty.slave(), false);
  int repaints = 0;
  terminal.SetContinueAction([&] { ++repaints; });
  terminal.EnterRawMode();
  termios cooked = Modes(pty.slave());
  cooked.c_lflag |= ICANON | ECHO | ISIG;
  tcsetattr(pty.slave(), TCSANOW, &cooked);
  raise(SIGCONT);
  EXPECT_EQ(terminal.ReadByte(0), -1);
  EXPECT_EQ(Modes(pty.slave()).c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(repaints, 1);
  pty.Type("k");
  ASSERT_TRUE(WaitForByte(terminal));
  EXPECT_EQ(terminal.ReadByte(-1), 'k');
  EXPECT_EQ(repaints, 1);
}

// The state letter of a thread of this process ('R', 'S', ...); 0 once it has ended.
char ThreadState(pid_t tid) {
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t state = stat.rfind(')') + 2;
  return state < stat.size() ? stat[state] : 0;
}

bool Until(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Everything that arrives on `fd` until it ends with `last`, or the deadline.
std::string ReadUntilEnd(int fd, std::string_view last) {
  std::string received;
  Until([&] {
    char buf[65536];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) received.append(buf, static_cast<size_t>(n));
    return received.ends_with(last);
  });
  return received;
}

volatile sig_atomic_t g_interruptions = 0;

void CountInterruption(int) {
  g_interruptions = g_interruptions + 1;
}

// A terminal that takes nothing for a while: a write to it is interrupted by a signal the run
// does not act on (EINTR), or would wait where the descriptor does not wait (EAGAIN). Either
// way the write goes on until every byte is written. A full pipe stands in for the terminal:
// it stays full until its reader reads.
TEST(Terminal, WriteInterruptedWithoutAPendingSignalGoesOn) {
  struct sigaction count {};
  count.sa_handler = CountInterruption;  // without SA_RESTART: the write ends with EINTR
  sigemptyset(&count.sa_mask);
  struct sigaction before {};
  sigaction(SIGUSR2, &count, &before);
  const std::string payload = "the last bytes";
  for (const bool waits : {true, false}) {
    SCOPED_TRACE(waits ? "EINTR" : "EAGAIN");
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
    const std::string block(4096, 'f');
    size_t filled = 0;
    for (ssize_t n; (n = write(ends[1], block.data(), block.size())) > 0;) {
      filled += static_cast<size_t>(n);
    }
    if (waits) fcntl(ends[1], F_SETFL, 0);
    Terminal terminal(ends[1], false);
    std::atomic<pid_t> writer{0};
    std::atomic<bool> written{false};
    std::thread thread([&] {
      writer = gettid();
      written = terminal.Write(payload);
    });
    // Asleep in the write, or in the wait for room after EAGAIN.
    EXPECT_TRUE(Until([&] { return writer != 0 && ThreadState(writer) == 'S'; }));
    if (waits) {
      g_interruptions = 0;
      pthread_kill(thread.native_handle(), SIGUSR2);
      EXPECT_TRUE(Until([&] { return g_interruptions > 0 && ThreadState(writer) != 'R'; }));
    }
    const std::string received = ReadUntilEnd(ends[0], payload);
    thread.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(received, std::string(filled, 'f') + payload);
    close(ends[0]);
    close(ends[1]);
  }
  sigaction(SIGUSR2, &before, nullptr);
}

TEST(Terminal, ReadingFromATerminalThatIsGone) {
  Pty pty;
  Terminal terminal(pty.slave(), false);
  terminal.EnterRawMode();
  pty.CloseMaster();
  EXPECT_EQ(terminal.ReadByte(-1), -2);
}

TEST(Terminal, EraseCharacterFromTheModes) {
  Pty pty;
  termios t = Modes(pty.slave());
  t.c_cc[VERASE] = 8;
  tcsetattr(pty.slave(), TCSANOW, &t);
  Terminal terminal(pty.slave(), false);
  EXPECT_EQ(terminal.erase_char(), 8);
}

class Environment {
 public:
  explicit Environment(const char* lc_all) {
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* v = std::getenv(var);
      saved_.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(var);
    }
    if (lc_all != nullptr) setenv("LC_ALL", lc_all, 1);
  }
  ~Environment() {
    for (const auto& [var, value] : saved_) {
      if (value) {
        setenv(var, value->c_str(), 1);
      } else {
        unsetenv(var);
      }
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(Terminal, Utf8FromTheLocale) {
  const std::pair<const char*, bool> kCases[] = {
      {"C.UTF-8", true}, {"C", false}, {nullptr, false}, {"xx_YY.utf8", true}, {"POSIX", false}};
  for (const auto& [locale, utf8] : kCases) {
    Environment env(locale);
    EXPECT_EQ(LocaleIsUtf8(), utf8) << (locale ? locale : "(none)");
  }
}

}  // namespace
}  // namespace kc
