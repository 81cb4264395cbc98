#pragma once
// The controlling terminal: the one place that knows termios and escape sequences. The display
// renders the text screen through it and the keyboard reads its bytes.

#include <termios.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/screen/screen_output.hpp"

namespace kc {

class Terminal : public ScreenOutput {
 public:
  // Standard output when it is a terminal, else /dev/tty when it can be opened, else nothing.
  static std::unique_ptr<Terminal> OpenControlling();
  // A terminal on an already open descriptor (tests use a pseudo-terminal).
  explicit Terminal(int fd, bool owns_fd);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  int fd() const { return fd_; }
  // The size as the terminal reports it at the moment of the call; false when it does not say.
  bool WindowSize(int& columns, int& rows) const override;
  bool utf8() const override { return utf8_; }
  uint8_t erase_char() const { return erase_char_; }

  // Raw mode: no echo, no line discipline, no signals, no flow control, no CR mapping; and
  // auto-wrap off while the program owns the terminal. Entering again (after SIGCONT) puts the
  // raw modes back over whatever the shell left.
  void EnterRawMode() override;
  // The modes found at the first EnterRawMode, and auto-wrap on.
  void LeaveRawMode() override;
  bool raw() const { return raw_; }
  // After SIGCONT the shell may have changed the modes and drawn over the screen: raw mode is
  // put back and `action` (the display's repaint) runs. Whoever comes first calls this: the
  // display when it refreshes, or a wait for a byte before it waits.
  void SetContinueAction(std::function<void()> action) override {
    on_continue_ = std::move(action);
  }
  void CheckContinued() override;

  // Writes all bytes (retrying short writes); false when the terminal is gone.
  bool Write(std::string_view bytes) override;
  // One byte, waiting at most timeout_ms (-1: no limit). -1 on timeout, -2 when the terminal
  // is gone (hang-up, end of file) or a terminating signal interrupted the wait.
  int ReadByte(int timeout_ms);
  bool ByteWaiting();
  void DiscardInput();

  // Puts the terminal's modes back from a signal handler: async-signal-safe.
  static void EmergencyRestore();

 private:
  int fd_;
  bool owns_fd_;
  bool utf8_ = false;
  uint8_t erase_char_ = 127;
  bool raw_ = false;
  bool saved_ = false;
  termios original_{};
  std::function<void()> on_continue_;
};

// Whether the locale's character set (LC_ALL, LC_CTYPE, LANG) is UTF-8.
bool LocaleIsUtf8();

// Whether the process has a controlling terminal whose foreground process group is another
// one: a job that a shell started in the background.
bool InTerminalBackground();

}  // namespace kc
