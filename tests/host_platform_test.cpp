// The screen the process's platform takes, built in a child process in a session of its own
// whose terminal the test sets up: none at all, or a controlling terminal with standard output
// redirected.

#include "platform/posix/host_platform.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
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
};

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
    Taken taken;
    {
      HostPlatform host;
      Platform& platform = host.platform();
      taken = {dynamic_cast<MemoryDisplay*>(&platform.display) != nullptr,
               platform.display.screen().width(), platform.display.screen().height(),
               platform.std_handles.OutputIsConsole()};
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

void RedirectStandardHandles() {
  const int null = open("/dev/null", O_RDWR);
  dup2(null, STDIN_FILENO);
  dup2(null, STDOUT_FILENO);
  close(null);
}

TEST(HostPlatform, NoTerminalAtAllGivesTheScreenInMemory) {
  const Taken taken = TakenInChild(RedirectStandardHandles);
  EXPECT_TRUE(taken.in_memory);
  EXPECT_EQ(taken.width, 80);
  EXPECT_EQ(taken.height, 25);
  EXPECT_FALSE(taken.output_is_console);
}

// The controlling terminal is reached through /dev/tty: the screen is drawn there, at the
// terminal's size.
TEST(HostPlatform, RedirectedOutputKeepsTheScreenOnTheControllingTerminal) {
  test::Pty pty(100, 30);
  const std::string name = ttyname(pty.slave());
  const Taken taken = TakenInChild([&] {
    RedirectStandardHandles();
    // A session leader without a controlling terminal takes the first it opens.
    close(open(name.c_str(), O_RDWR));
  });
  EXPECT_FALSE(taken.in_memory);
  EXPECT_EQ(taken.width, 100);
  EXPECT_EQ(taken.height, 30);
  EXPECT_FALSE(taken.output_is_console);
}

}  // namespace
}  // namespace kc
