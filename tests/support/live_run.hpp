#pragma once
// The real kestconv binary running in a new session while the test acts on it: it reads the
// program's output or leaves it unread, closes the reading end, sends signals.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

#include "tests/support/run_program.hpp"

namespace kc::test {

class LiveRun {
 public:
  // Starts the program as RunKestconv does; its input is written at once and closed.
  explicit LiveRun(const RunOptions& options);
  // A program still running is killed.
  ~LiveRun();
  LiveRun(const LiveRun&) = delete;
  LiveRun& operator=(const LiveRun&) = delete;

  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }
  // Bytes the program has written that wait unread in the pipe.
  size_t unread() const;

  // Polls until `condition` holds, reading the output meanwhile when `read_output`; false at the
  // deadline.
  bool Until(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
             bool read_output = true);
  // Closes the reading end of standard output: every later write of the program meets a broken
  // pipe.
  void CloseOutput();
  void Signal(int signal);
  // Reads the output to its end (unless closed) and waits for the exit; kills the program at the
  // deadline.
  RunResult Finish(std::chrono::milliseconds timeout = std::chrono::seconds(60));

 private:
  void Read(int timeout_ms);
  bool Reap(bool wait);

  pid_t pid_ = -1;
  int output_fd_ = -1;
  std::string output_;
  int status_ = 0;
  bool reaped_ = false;
};

}  // namespace kc::test
