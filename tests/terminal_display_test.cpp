/*
 * Runs a ScreenDisplay on the slave side of a pseudo-terminal and checks the bytes that reach the
 * other side and the modes left on the terminal. ReadUntil takes out what it returns, so a test
 * that compares whole output first reads past the start-up sequence \x1b[?7l, which turns line
 * wrap off.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <string>

#include "platform/posix/signals.hpp"
#include "platform/posix/terminal.hpp"
#include "platform/screen/screen_display.hpp"
#include "tests/support/pty.hpp"

namespace kc {
namespace {

using test::Pty;

bool Contains(const std::string& haystack, std::string_view needle) {
  return haystack.find(needle) != std::string::npos;
}

TEST(TerminalDisplay, GeometryFromTheTerminal) {
  Pty pty(100, 30);
  Terminal terminal(pty.slave(), false);
  ScreenDisplay display(terminal);
  EXPECT_EQ(display.screen().width(), 100);
  EXPECT_EQ(display.screen().height(), 30);
  EXPECT_TRUE(terminal.raw());
  EXPECT_TRUE(Contains(pty.ReadUntil("\x1b[?7l"), "\x1b[?7l"));
}

TEST(TerminalDisplay, RefreshSendsTheScreenAndRestoreShowsTheCursor) {
  Pty pty;
  Terminal terminal(pty.slave(), false);
  ScreenDisplay display(terminal);
  pty.ReadUntil("\x1b[?7l");
  display.screen().PutText(1, 1, "KESTCONV");
  display.Refresh(true);
  EXPECT_EQ(pty.ReadUntil("KESTCONV"), "\x1b[?25l\x1b[0m\x1b[2J\x1b[1;1HKESTCONV");
  display.Refresh(true);  // nothing changed: nothing sent
  display.screen().SetCursor(13, 1);
  display.screen().SetCursorVisible(true);
  display.Restore();
  // Restore sends the cursor still pending before it resets the shape and turns wrap back on. The
  // match is exact, so it also shows that the second Refresh sent nothing.
  EXPECT_EQ(pty.ReadUntil("\x1b[?7h"), "\x1b[13;1H\x1b[3 q\x1b[?25h\x1b[0 q\x1b[?7h");
  EXPECT_FALSE(terminal.raw());
  display.Restore();
  EXPECT_EQ(pty.Drain(), "");
}

TEST(TerminalDisplay, AScreenNeverDrawnOnIsLeftAlone) {
  Pty pty;
  Terminal terminal(pty.slave(), false);
  { ScreenDisplay display(terminal); }
  // Only the wrap setting goes out and back: no clearing, no cursor.
  EXPECT_EQ(pty.ReadUntil("\x1b[?7h"), "\x1b[?7l\x1b[?7h");
}

TEST(TerminalDisplay, ContinuedProcessGetsRawModeAndTheWholeScreenAgain) {
  InstallSignalHandlers();
  Pty pty;
  Terminal terminal(pty.slave(), false);
  ScreenDisplay display(terminal);
  display.screen().PutText(2, 1, "kept");
  display.Refresh(true);
  pty.ReadUntil("kept");
  // What a shell does to the modes while the program is stopped.
  termios cooked{};
  tcgetattr(pty.slave(), &cooked);
  cooked.c_lflag |= ICANON | ECHO;
  tcsetattr(pty.slave(), TCSANOW, &cooked);
  // raise returns after the handler has run, so the next Refresh can already act on the
  // continuation. Nothing on the screen has changed, so the full frame comes from that alone.
  raise(SIGCONT);
  display.Refresh(false);
  EXPECT_TRUE(Contains(pty.ReadUntil("kept"), "\x1b[2J\x1b[2;1Hkept"));
  termios now{};
  tcgetattr(pty.slave(), &now);
  EXPECT_EQ(now.c_lflag & (ICANON | ECHO), 0u);
}

TEST(TerminalDisplay, BellIsByte7) {
  Pty pty;
  Terminal terminal(pty.slave(), false);
  ScreenDisplay display(terminal);
  pty.ReadUntil("\x1b[?7l");
  display.Bell();
  EXPECT_EQ(pty.ReadUntil("\a"), "\a");
}

}  // namespace
}  // namespace kc
