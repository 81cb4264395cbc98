#pragma once
// Runs the real kestconv binary with standard input and output through pipes, in a new session
// (no controlling terminal), in a given directory.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kc::test {

struct RunOptions {
  std::filesystem::path cwd;
  std::string input;             // written to standard input, then it is closed
  bool hold_input_open = false;  // ...unless it is to stay open and silent
  std::vector<std::string> env;  // extra NAME=VALUE entries
  std::string shell_prefix;      // bash commands run before exec, e.g. "ulimit -f 4"
  std::string run_under;         // a command line the binary is run by, e.g. "strace -o trace"
  bool unprivileged = false;     // run as nobody when the tests run as root
  bool close_stdout = false;     // start with standard output closed
  std::vector<std::string> arguments;
  std::chrono::milliseconds timeout{30000};
  // Called on a thread of its own once the program runs, with its process id.
  std::function<void(int pid)> while_running;
};

struct RunResult {
  std::string output;  // everything written to standard output
  int exit_code = -1;  // -1 when ended by a signal
  int signal = 0;
  bool timed_out = false;
};

RunResult RunKestconv(const RunOptions& options);

// The program started as RunKestconv starts it: the write end of its standard input and the
// read end of its standard output, both close-on-exec.
struct Started {
  int pid;
  int input_fd;
  int output_fd;
};
Started StartKestconv(const RunOptions& options);

// The command that runs the binary as the options say (shell prefix, unprivileged, closed
// standard output); the working directory, input and environment are the caller's to set up.
std::vector<std::string> KestconvCommandLine(const RunOptions& options);

// The transcript lines of a conversion's dialogue, as redirected output shows them.
std::string Transcript(const std::string& base_name, const std::string& note, long records);

}  // namespace kc::test
