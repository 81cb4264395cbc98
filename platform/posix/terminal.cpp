#include "platform/posix/terminal.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/posix/signals.hpp"
#include "platform/screen/terminal_render.hpp"

namespace kc {
namespace {

// For EmergencyRestore: the modes to put back, and where. Written only outside signal handlers.
termios g_emergency_modes;
volatile sig_atomic_t g_emergency_fd = -1;

bool NameSaysUtf8(const char* name) {
  std::string s(name);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s.find("utf-8") != std::string::npos || s.find("utf8") != std::string::npos;
}

const char* LocaleNameFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(var);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

int RemainingMs(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<int64_t>(left.count(), 0));
}

bool ReadWrite(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags != -1 && (flags & O_ACCMODE) == O_RDWR;
}

}  // namespace

bool LocaleIsUtf8() {
  // A private locale object: the process's own locale, which the C library's character
  // classification follows, stays "C".
  locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (loc != static_cast<locale_t>(nullptr)) {
    const bool utf8 = NameSaysUtf8(nl_langinfo_l(CODESET, loc));
    freelocale(loc);
    return utf8;
  }
  // The locale named is not installed: go by its name.
  const char* name = LocaleNameFromEnvironment();
  return name != nullptr && NameSaysUtf8(name);
}

bool InTerminalBackground() {
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  const pid_t foreground = tcgetpgrp(fd);
  close(fd);
  return foreground != -1 && foreground != getpgrp();
}

std::unique_ptr<Terminal> Terminal::OpenControlling() {
  if (isatty(STDOUT_FILENO) && ReadWrite(STDOUT_FILENO)) {
    return std::make_unique<Terminal>(STDOUT_FILENO, false);
  }
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) return std::make_unique<Terminal>(fd, true);
  if (isatty(STDOUT_FILENO)) return std::make_unique<Terminal>(STDOUT_FILENO, false);
  return nullptr;
}

Terminal::Terminal(int fd, bool owns_fd) : fd_(fd), owns_fd_(owns_fd), utf8_(LocaleIsUtf8()) {
  termios modes;
  if (tcgetattr(fd_, &modes) == 0) erase_char_ = modes.c_cc[VERASE];
}

Terminal::~Terminal() {
  if (raw_) LeaveRawMode();
  if (owns_fd_) close(fd_);
}

bool Terminal::WindowSize(int& columns, int& rows) const {
  winsize size{};
  if (ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
  columns = size.ws_col;
  rows = size.ws_row;
  return true;
}

void Terminal::EnterRawMode() {
  if (!saved_) {
    if (tcgetattr(fd_, &original_) != 0) return;
    saved_ = true;
    g_emergency_modes = original_;
  }
  g_emergency_fd = fd_;
  termios modes = original_;
  modes.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  modes.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  modes.c_cflag &= ~(CSIZE | PARENB);
  modes.c_cflag |= CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(fd_, TCSANOW, &modes);
  raw_ = true;
  Write(kAutoWrapOff);
}

void Terminal::LeaveRawMode() {
  if (!saved_) return;
  Write(kAutoWrapOn);
  // Waiting for the output to drain could last for ever on a terminal that takes nothing.
  tcsetattr(fd_, PendingSignal() != 0 ? TCSANOW : TCSADRAIN, &original_);
  raw_ = false;
  g_emergency_fd = -1;
}

void Terminal::CheckContinued() {
  if (!TakeContinued()) return;
  if (raw_) EnterRawMode();
  if (on_continue_) on_continue_();
}

bool Terminal::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    // A terminal that takes nothing more must not hold back a run that is told to end.
    if (PendingSignal() != 0) return false;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd_, POLLOUT, 0};
      poll(&p, 1, 100);
      continue;
    }
    return false;
  }
  return true;
}

int Terminal::ReadByte(int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // A stop can come at any moment, not only in a wait: the terminal is put back before the
    // next one, or a job continued in the foreground would wait for keys in the shell's modes.
    CheckContinued();
    switch (WaitToRead(fd_, timeout_ms < 0 ? -1 : RemainingMs(deadline))) {
      case WaitEnd::kReadable:
        break;
      case WaitEnd::kTimedOut:
        return -1;
      case WaitEnd::kSignal:
        if (PendingSignal() != 0) return -2;
        continue;
      case WaitEnd::kGone:
        return -2;
    }
    uint8_t byte;
    const ssize_t n = read(fd_, &byte, 1);
    if (n == 1) return byte;
    if (n == 0) return -2;
    // Interrupted: the next wait ends at once if the signal was a recorded one.
    if (errno != EINTR && errno != EAGAIN) return -2;
  }
}

bool Terminal::ByteWaiting() {
  pollfd p{fd_, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;
}

void Terminal::DiscardInput() {
  tcflush(fd_, TCIFLUSH);
}

void Terminal::EmergencyRestore() {
  const int fd = g_emergency_fd;
  if (fd < 0) return;
  tcsetattr(fd, TCSANOW, &g_emergency_modes);
  const ssize_t ignored = write(fd, kEmergencyReset.data(), kEmergencyReset.size());
  (void)ignored;
}

}  // namespace kc
