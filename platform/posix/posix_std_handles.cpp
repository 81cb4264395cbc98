#include "platform/posix/posix_std_handles.hpp"

#include <limits.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/posix/signals.hpp"

namespace kc {

PosixStdHandles::PosixStdHandles(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd) {}

PosixStdHandles::~PosixStdHandles() {
  FlushOutput();
}

bool PosixStdHandles::InputIsConsole() {
  return isatty(input_fd_) == 1;
}

bool PosixStdHandles::OutputIsConsole() {
  return isatty(output_fd_) == 1;
}

// Waits in short steps, so that a terminating signal is seen however it falls between the check
// and the wait. Before a wait, the output held is written out: a program on the other end of
// two pipes sees the prompt it is to answer. Input that is there (a file) changes no write.
int PosixStdHandles::ReadInputByte() {
  int wait_ms = 0;
  for (;;) {
    if (PendingSignal() != 0) return kInputInterrupted;
    pollfd ready{input_fd_, POLLIN, 0};
    if (poll(&ready, 1, wait_ms) <= 0) {
      if (wait_ms == 0) FlushOutput();
      wait_ms = kSignalCheckMs;
      continue;
    }
    uint8_t byte;
    const ssize_t n = read(input_fd_, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) continue;
    return kEndOfInput;
  }
}

// What cannot be written is lost, as on DOS. Once a terminating signal has come, only what can
// go at once is written: a reader that takes nothing must not keep the run from ending.
void PosixStdHandles::WriteThrough(std::string_view bytes) {
  while (!bytes.empty()) {
    size_t count = bytes.size();
    if (PendingSignal() != 0) {
      pollfd ready{output_fd_, POLLOUT, 0};
      if (poll(&ready, 1, 0) != 1 || (ready.revents & POLLOUT) == 0) return;
      count = std::min<size_t>(count, PIPE_BUF);
    }
    const ssize_t n = write(output_fd_, bytes.data(), count);
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

}  // namespace kc
