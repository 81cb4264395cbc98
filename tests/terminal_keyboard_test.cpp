/*
 * Types bytes into a pseudo-terminal and checks the key pairs that TerminalKeyboard reads from
 * them, including a lone Esc, waiting keys and a closed terminal. Rig puts the terminal in raw
 * mode first, so keys arrive without a line end.
 */
#include "platform/posix/terminal_keyboard.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "tests/support/pty.hpp"

namespace kc {
namespace {

using test::Pty;

constexpr Key kLeft{0xE0, 0x4B};
constexpr Key kEsc{27, 0x01};

// The members are built in this order, and each needs the one before it.
struct Rig {
  Rig() : terminal(pty.slave(), false), keyboard(terminal) { terminal.EnterRawMode(); }
  Pty pty;
  Terminal terminal;
  TerminalKeyboard keyboard;
};

TEST(TerminalKeyboard, SequencesAndCharacters) {
  Rig rig;
  // Each sequence must be used up whole, or its rest would read as further keys: c3 a0 gives the
  // single key 0x85.
  rig.pty.Type("a\x1b[1;5D\x1b[D\xc3\xa0\x7f");
  EXPECT_EQ(rig.keyboard.ReadKey(), (Key{'a', 0x1E}));
  EXPECT_EQ(rig.keyboard.ReadKey(), (Key{0xE0, 0x73}));
  EXPECT_EQ(rig.keyboard.ReadKey(), kLeft);
  EXPECT_EQ(rig.keyboard.ReadKey(), (Key{0x85, 0}));
  EXPECT_EQ(rig.keyboard.ReadKey(), (Key{8, 0x0E}));
}

TEST(TerminalKeyboard, LoneEscAfterTheWait) {
  Rig rig;
  rig.pty.Type("\x1b");
  EXPECT_EQ(rig.keyboard.ReadKey(), kEsc);
  rig.pty.Type(
      "\x1b"
      "x");
  EXPECT_EQ(rig.keyboard.ReadKey(), (Key{0, 0x2D}));  // Alt+X
}

TEST(TerminalKeyboard, KeyWaitingAndFlush) {
  Rig rig;
  EXPECT_FALSE(rig.keyboard.KeyWaiting());
  rig.pty.Type("ab");
  EXPECT_EQ(rig.keyboard.ReadKey(), (Key{'a', 0x1E}));
  // The b may arrive a little after the a, hence the wait.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool waiting = false;
  while (!waiting && std::chrono::steady_clock::now() < deadline) {
    waiting = rig.keyboard.KeyWaiting();
  }
  EXPECT_TRUE(waiting);
  rig.keyboard.Flush();
  EXPECT_FALSE(rig.keyboard.KeyWaiting());
  rig.pty.Type("c");
  EXPECT_EQ(rig.keyboard.ReadKey(), (Key{'c', 0x2E}));
}

TEST(TerminalKeyboard, NothingWhenTheTerminalIsGone) {
  Rig rig;
  rig.pty.CloseMaster();
  EXPECT_EQ(rig.keyboard.ReadKey(), std::nullopt);
}

}  // namespace
}  // namespace kc
