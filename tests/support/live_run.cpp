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
  int in_pipe[2];
  int out_pipe[2];
  if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  std::vector<std::string> argv = KestconvCommandLine(options);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    setsid();
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
    for (const auto& entry : options.env) putenv(const_cast<char*>(entry.c_str()));
    signal(SIGPIPE, SIG_DFL);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  output_fd_ = out_pipe[0];
  fcntl(output_fd_, F_SETFL, O_NONBLOCK);
  // The answers are short: the pipe takes them whole.
  if (write(in_pipe[1], options.input.data(), options.input.size()) !=
      static_cast<ssize_t>(options.input.size())) {
    close(in_pipe[1]);
    throw std::runtime_error("input not written");
  }
  close(in_pipe[1]);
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
    poll(nullptr, 0, timeout_ms);
    return;
  }
  pollfd fd{output_fd_, POLLIN, 0};
  if (poll(&fd, 1, timeout_ms) <= 0) return;
  char buffer[65536];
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
  if (!reaped_) kill(pid_, signal);
}

bool LiveRun::Reap(bool wait) {
  if (reaped_) return true;
  pid_t got = waitpid(pid_, &status_, wait ? 0 : WNOHANG);
  reaped_ = got == pid_;
  return reaped_;
}

RunResult LiveRun::Finish(std::chrono::milliseconds timeout) {
  RunResult result;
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
