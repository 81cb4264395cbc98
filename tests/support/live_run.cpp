/*
 * Drives a started program from the test's own thread. The constructor hands over the whole input,
 * Until moves output into output_ in short steps while it checks a condition, and Finish gathers
 * the rest along with the exit status. output_fd_ turns -1 once the output has ended or the test
 * has closed it, and the other methods go by that.
 */
#include "tests/support/live_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace kc::test {

LiveRun::LiveRun(const RunOptions& options) {
  Started started = StartKestconv(options);
  pid_ = started.pid;
  output_fd_ = started.output_fd;
  // Read loops until the pipe is empty; on a blocking descriptor its last read would hang until
  // the program wrote again.
  fcntl(output_fd_, F_SETFL, O_NONBLOCK);
  // The answers are short: the pipe takes them whole.
  if (write(started.input_fd, options.input.data(), options.input.size()) !=
      static_cast<ssize_t>(options.input.size())) {
    close(started.input_fd);
    throw std::runtime_error("input not written");
  }
  close(started.input_fd);
}

LiveRun::~LiveRun() {
  if (!reaped_) {
    kill(pid_, SIGKILL);
    Reap(true);
  }
  if (output_fd_ >= 0) close(output_fd_);
}

void LiveRun::Read(int timeout_ms) {
  if (output_fd_ < 0) {
    // With no output left to poll this only sleeps, so that Until keeps its pace instead of
    // spinning.
    poll(nullptr, 0, timeout_ms);
    return;
  }
  pollfd fd{output_fd_, POLLIN, 0};
  if (poll(&fd, 1, timeout_ms) <= 0) return;
  char buffer[65536];
  // An empty pipe ends the loop with EAGAIN and stays open, the end of the output closes it, and
  // an interrupted read is repeated.
  for (;;) {
    ssize_t got = read(output_fd_, buffer, sizeof buffer);
    if (got > 0) {
      output_.append(buffer, static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) CloseOutput();
    return;
  }
}

bool LiveRun::Until(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
                    bool read_output) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // timeout of zero.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (read_output) {
      Read(5);
    } else {
      poll(nullptr, 0, 5);
    }
  }
  return true;
}

size_t LiveRun::unread() const {
  int count = 0;
  if (output_fd_ < 0 || ioctl(output_fd_, FIONREAD, &count) != 0) return 0;
  return static_cast<size_t>(count);
}

void LiveRun::CloseOutput() {
  if (output_fd_ >= 0) close(output_fd_);
  output_fd_ = -1;
}

void LiveRun::Signal(int signal) {
  // Once reaped, the process id may belong to another process, so nothing is sent to it.
  if (!reaped_) kill(pid_, signal);
}

bool LiveRun::Reap(bool wait) {
  if (reaped_) return true;
  // With WNOHANG a program still running gives 0, which is not pid_, so reaped_ stays false and a
  // later call can ask again.
  pid_t got = waitpid(pid_, &status_, wait ? 0 : WNOHANG);
  reaped_ = got == pid_;
  return reaped_;
}

RunResult LiveRun::Finish(std::chrono::milliseconds timeout) {
  RunResult result;
  // Reap is not tried before the output has ended, so text written just before the exit is still
  // collected.
  bool ended = Until([&] { return output_fd_ < 0 && Reap(false); }, timeout);
  if (!ended) {
    result.timed_out = true;
    kill(pid_, SIGKILL);
    Reap(true);
  }
  result.output = output_;
  if (WIFEXITED(status_)) result.exit_code = WEXITSTATUS(status_);
  if (WIFSIGNALED(status_)) result.signal = WTERMSIG(status_);
  return result;
}

}  // namespace kc::test
