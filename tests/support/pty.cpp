/*
 * Opens a terminal pair and lets the test act as the emulator: Type writes to the master,
 * ReadUntil and Drain collect what the program printed. Both gather bytes in received_ and hand
 * over all of it, so each byte is returned once, and text behind a match comes with the same
 * answer. The slave stays open here for the object's life, so the terminal outlasts a program that
 * closes its own copy.
 */
#include "tests/support/pty.hpp"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <stdexcept>

namespace kc::test {

Pty::Pty(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
}

Pty::~Pty() {
  CloseMaster();
  close(slave_);
}

void Pty::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // On a changed size the kernel sends SIGWINCH to the terminal's foreground process group.
  ioctl(master_, TIOCSWINSZ, &size);
}

void Pty::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n <= 0) throw std::runtime_error("write to the pty failed");
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

std::string Pty::ReadUntil(std::string_view until, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (received_.find(until) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // At the deadline the text gathered so far is returned without `until` in it, so the caller
    // has to check.
    if (left.count() <= 0) break;
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) break;
    received_.append(buf, static_cast<size_t>(n));
  }
  std::string out;
  out.swap(received_);
  return out;
}

std::string Pty::Drain() {
  for (;;) {
    pollfd p{master_, POLLIN, 0};
    // The zero timeout takes only what is already there, and a hangup without data ends the loop.
    if (poll(&p, 1, 0) <= 0 || (p.revents & POLLIN) == 0) break;
    char buf[4096];
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) break;
    received_.append(buf, static_cast<size_t>(n));
  }
  std::string out;
  out.swap(received_);
  return out;
}

void Pty::CloseMaster() {
  if (master_ >= 0) close(master_);
  // The destructor calls this too; -1 keeps it from closing the descriptor twice.
  master_ = -1;
}

}  // namespace kc::test
