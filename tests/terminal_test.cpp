#include "platform/terminal/terminal.hpp"

#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

TEST(Terminal, SizeClamped) {
  constexpr SizeCase kCases[] = {
      {80, 25, 80, 25}, {100, 30, 100, 30}, {20, 10, 40, 25}, {300, 300, 255, 255}};
  Pty pty;
  Terminal terminal(pty.slave(), false);
  for (const SizeCase& c : kCases) {
    pty.Resize(c.columns, c.rows);
    int columns = 0;
    int rows = 0;
    terminal.Size(columns, rows);
    EXPECT_EQ(columns, c.want_columns);
    EXPECT_EQ(rows, c.want_rows);
    ASSERT_TRUE(terminal.WindowSize(columns, rows));
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(rows, c.rows);
  }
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
