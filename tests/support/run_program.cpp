/*
 * Runs the binary through a bash command line, with its input and output on two pipes.
 * KestconvCommandLine composes the command, StartKestconv forks and executes it, and RunKestconv
 * then serves both pipes from one poll loop under a single deadline before it reaps the child.
 * Transcript builds the dialogue text for a given name, note and number of records.
 */
#include "tests/support/run_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "tests/support/shell.hpp"
#include "tests/support/unprivileged.hpp"

namespace kc::test {

std::vector<std::string> KestconvCommandLine(const RunOptions& options) {
  std::vector<std::string> argv;
  std::string binary = KESTCONV_BINARY;
  // Only root can switch to another user, so without root the option changes nothing. The user
  // switched to runs the binary that BinaryForNobody names.
  if (options.unprivileged && geteuid() == 0) {
    argv = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    binary = BinaryForNobody();
  }
  // With the prefix "ulimit -f 4", close_stdout and the argument "a b" the script reads: ulimit -f
  // 4; exec 1>&-; exec 'binary' 'a b'.
  std::string script = options.shell_prefix;
  if (!script.empty()) script += "; ";
  if (options.close_stdout) script += "exec 1>&-; ";
  // exec puts the program in bash's place, so the process id from fork is the program's own and
  // signals reach it directly; with run_under it is that command's.
  script += "exec ";
  // Left unquoted so that bash splits it into a command and its options.
  if (!options.run_under.empty()) script += options.run_under + " ";
  script += ShellQuote(binary);
  for (const std::string& argument : options.arguments) script += " " + ShellQuote(argument);
  for (const char* part : {"/bin/bash", "-c"}) argv.emplace_back(part);
  argv.push_back(script);
  return argv;
}

Started StartKestconv(const RunOptions& options) {
  int in_pipe[2];
  int out_pipe[2];
  // Close-on-exec keeps the child's spare pipe ends out of the program. If it inherited the write
  // end of its own input, it would never see that input end. The copies made by dup2 do not carry
  // the flag.
  if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  std::vector<std::string> argv = KestconvCommandLine(options);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    setsid();
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
    // putenv keeps the pointer itself, which is fine here because the options outlive the short
    // way to execvp.
    for (const auto& entry : options.env) putenv(const_cast<char*>(entry.c_str()));
    // A test run started in the background of a shell must not pass its ignored signals on.
    for (int s : {SIGPIPE, SIGINT, SIGQUIT}) signal(s, SIG_DFL);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // _exit skips the exit handlers and buffered output copied from the test process; 127 is also
    // what a shell reports for a command not found.
    _exit(127);
  }
  close(in_pipe[0]);
  // The output reads as ended only when no write end is left open, so the parent must give up its
  // own.
  close(out_pipe[1]);
  return {static_cast<int>(pid), in_pipe[1], out_pipe[0]};
}

RunResult RunKestconv(const RunOptions& options) {
  Started started = StartKestconv(options);
  pid_t pid = started.pid;
  const int out_fd = started.output_fd;
  std::thread watcher;
  if (options.while_running) watcher = std::thread(options.while_running, static_cast<int>(pid));
  RunResult result;
  size_t written = 0;
  int in_fd = started.input_fd;
  // A blocking write of a long input could deadlock: the program stuck on a full output pipe, this
  // side stuck on a full input pipe.
  fcntl(in_fd, F_SETFL, O_NONBLOCK);
  int held_fd = -1;
  if (options.input.empty()) {
    if (options.hold_input_open) {
      // Keeping the descriptor open makes the program's read wait instead of meeting the end of
      // input. This counts only when there is no input to write.
      held_fd = in_fd;
    } else {
      close(in_fd);
    }
    in_fd = -1;
  }
  auto deadline = std::chrono::steady_clock::now() + options.timeout;
  bool out_open = true;
  // Standard output may close before the input is all written (a program started with it closed).
  while (out_open || in_fd >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timed_out = true;
      kill(pid, SIGKILL);
      break;
    }
    // poll skips negative descriptors and clears their revents, so a side that is finished needs
    // no case of its own.
    pollfd fds[2] = {{out_open ? out_fd : -1, POLLIN, 0}, {in_fd, POLLOUT, 0}};
    int n = poll(fds, 2, static_cast<int>(left.count()));
    if (n < 0 && errno != EINTR) break;
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buf[65536];
      ssize_t got = read(out_fd, buf, sizeof buf);
      if (got > 0) {
        result.output.append(buf, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        out_open = false;
      }
    }
    // No reader left: writing would only raise SIGPIPE here.
    bool reader_gone = (fds[1].revents & (POLLERR | POLLHUP)) != 0;
    if (in_fd >= 0 && (reader_gone || (fds[1].revents & POLLOUT))) {
      // The -1 for a reader that has gone leads to the same close as a failed write.
      ssize_t put = reader_gone ? -1
                                : write(in_fd, options.input.data() + written,
                                        options.input.size() - written);
      if (put > 0) written += static_cast<size_t>(put);
      if (put < 0 || written == options.input.size()) {
        close(in_fd);
        in_fd = -1;
      }
    }
  }
  if (in_fd >= 0) close(in_fd);
  // Closed before waitpid, so a program that ended its output but still reads gets the end of
  // input and can finish.
  if (held_fd >= 0) close(held_fd);
  close(out_fd);
  int status = 0;
  waitpid(pid, &status, 0);
  // The result waits for while_running to return, so the callback must end by itself once the
  // program is gone.
  if (watcher.joinable()) watcher.join();
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

std::string Transcript(const std::string& base_name, const std::string& note, long records) {
  std::string t =
      "KESTCONV = Conversione da KESTREL a FORMATO ADIF\r\n\r\n\r\n"
      "File da convertire (Senza estensione .LOG)? " +
      base_name +
      "\r\n"
      "Eventuale nota da inserire (<Invio> per non darne)\r\n"
      "-->? " +
      note + "\r\n";
  // Each line has a blank before its line end, as in "QSO in lettura: 1 \r\n"; zero records add no
  // line.
  for (long n = 1; n <= records; ++n) t += "QSO in lettura: " + std::to_string(n) + " \r\n";
  return t;
}

}  // namespace kc::test
