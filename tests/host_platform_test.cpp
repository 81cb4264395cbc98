// The screen the process's platform takes, built in a child process in a session of its own
// whose terminal the test sets up: none at all, a controlling terminal with standard output
// redirected or not, and the same for a job in the background.

#include "platform/host_platform.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/display.hpp"
#include "platform/memory_display.hpp"
#include "platform/std_handles.hpp"
#include "platform/text_screen.hpp"
#include "tests/support/pty.hpp"

namespace kc {
namespace {

struct Taken {
  bool in_memory = false;
  int width = 0;
  int height = 0;
  bool output_is_console = false;
  bool modes_kept = false;  // the terminal's modes while the platform stands
  bool operator==(const Taken&) const = default;
};

void PrintTo(const Taken& t, std::ostream* os) {
  *os << (t.in_memory ? "in memory " : "on the terminal ") << t.width << "x" << t.height
      << (t.output_is_console ? ", output the console" : ", output redirected")
      << (t.modes_kept ? ", modes kept" : ", modes changed");
}

// The local modes of the terminal on standard input; 0 when there is none.
tcflag_t LocalModes() {
  termios modes{};
  return tcgetattr(STDIN_FILENO, &modes) == 0 ? modes.c_lflag : 0;
}

// Builds the platform after `setup` in a child that has left the test's session (and so its
// controlling terminal, if any); what the platform took.
Taken TakenInChild(const std::function<void()>& setup) {
  int report[2];
  if (pipe(report) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(report[0]);
    setsid();
    setup();
    const tcflag_t before = LocalModes();
    Taken taken;
    {
      HostPlatform host;
      Platform& platform = host.platform();
      taken = {dynamic_cast<MemoryDisplay*>(&platform.display) != nullptr,
               platform.display.screen().width(), platform.display.screen().height(),
               platform.std_handles.OutputIsConsole(), LocalModes() == before};
    }
    const bool sent = write(report[1], &taken, sizeof taken) == sizeof taken;
    _exit(sent ? 0 : 1);
  }
  close(report[1]);
  Taken taken;
  const bool got = read(report[0], &taken, sizeof taken) == sizeof taken;
  close(report[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(got && WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return taken;
}

void OnNullDevice(int fd) {
  const int null = open("/dev/null", O_RDWR);
  dup2(null, fd);
  close(null);
}

// A session leader without a controlling terminal takes the first it opens.
void OnControllingTerminal(const std::string& tty, int fd) {
  const int opened = open(tty.c_str(), O_RDWR);
  dup2(opened, fd);
  close(opened);
}

// Goes on in a child in a process group of its own, which is not the terminal's foreground: a
// job that a shell started in the background. A mode set all the same would not stop it here,
// but show.
void AsBackgroundJob() {
  signal(SIGTTOU, SIG_IGN);
  const pid_t job = fork();
  if (job != 0) {
    int status = 0;
    waitpid(job, &status, 0);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
  }
  setpgid(0, 0);
}

TEST(HostPlatform, ScreenTaken) {
  test::Pty pty(100, 30);
  const std::string tty = ttyname(pty.slave());
  struct Case {
    const char* name;
    std::function<void()> setup;
    Taken taken;
  } cases[] = {
      {"no terminal at all",
       [] {
         OnNullDevice(STDIN_FILENO);
         OnNullDevice(STDOUT_FILENO);
       },
       {true, 80, 25, false, true}},
      // Reached through /dev/tty, and drawn on at its size.
      {"standard output redirected, a controlling terminal",
       [&] {
         OnNullDevice(STDIN_FILENO);
         OnNullDevice(STDOUT_FILENO);
         OnControllingTerminal(tty, STDIN_FILENO);
       },
       {false, 100, 30, false, false}},
      {"the terminal on standard input and output",
       [&] {
         OnControllingTerminal(tty, STDIN_FILENO);
         dup2(STDIN_FILENO, STDOUT_FILENO);
       },
       {false, 100, 30, true, false}},
      {"the same in the background",
       [&] {
         OnControllingTerminal(tty, STDIN_FILENO);
         dup2(STDIN_FILENO, STDOUT_FILENO);
         AsBackgroundJob();
       },
       {true, 80, 25, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TakenInChild(c.setup), c.taken);
    pty.Drain();
  }
}

}  // namespace
}  // namespace kc
