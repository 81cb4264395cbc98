#include "platform/host_platform.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include "platform/con_device.hpp"
#include "platform/keyboard.hpp"
#include "platform/memory_display.hpp"
#include "platform/no_keyboard.hpp"
#include "platform/posix/posix_files.hpp"
#include "platform/posix/posix_std_handles.hpp"
#include "platform/posix/posix_system.hpp"
#include "platform/posix/terminal.hpp"
#include "platform/posix/terminal_keyboard.hpp"
#include "platform/screen/screen_display.hpp"

namespace kc {
namespace {

// A process started with standard input or output closed gets the null device there, so that no
// file the run opens later takes handle 0 or 1; reading it ends at once, writing it is dropped,
// as with a closed handle.
bool StandardHandlesInPlace() {
  for (int fd = 0; fd <= 2; ++fd) {
    // The lowest free descriptor is the one asked for: those below it are in place already.
    if (fcntl(fd, F_GETFD) == -1) open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
  return true;
}

// A job started in the background leaves the terminal to the foreground: no terminal, so no
// mode set, and its writes to a terminal with tostop set do not stop it. Decided once at the
// start, so a job moved to the foreground later goes on as it began.
bool LeaveTerminalAlone() {
  if (!InTerminalBackground()) return false;
  signal(SIGTTOU, SIG_IGN);
  signal(SIGTTIN, SIG_IGN);
  return true;
}

// In the background a standard handle that is the terminal counts as redirected: the screen
// text goes to it as bytes, and reading it ends at once, as with no input at all.
class HostStdHandles : public PosixStdHandles {
 public:
  explicit HostStdHandles(bool background)
      : background_(background), terminal_input_(background && isatty(STDIN_FILENO) == 1) {}
  bool InputIsConsole() override { return !background_ && PosixStdHandles::InputIsConsole(); }
  bool OutputIsConsole() override { return !background_ && PosixStdHandles::OutputIsConsole(); }
  int ReadInputByte() override {
    return terminal_input_ ? kEndOfInput : PosixStdHandles::ReadInputByte();
  }

 private:
  bool background_;
  bool terminal_input_;
};

}  // namespace

struct HostPlatform::Parts {
  // First of all: no file that the parts open may take handle 0, 1 or 2.
  bool handles_in_place = StandardHandlesInPlace();
  bool background = LeaveTerminalAlone();
  PosixSystem system;
  ConRelay con;
  PosixFiles files{std::filesystem::current_path()};
  HostStdHandles std_handles{background};
  std::unique_ptr<Terminal> terminal = background ? nullptr : Terminal::OpenControlling();
  std::unique_ptr<Display> display;
  std::unique_ptr<Keyboard> keyboard;

  Parts() {
    if (terminal) {
      display = std::make_unique<ScreenDisplay>(*terminal);
      keyboard = std::make_unique<TerminalKeyboard>(*terminal);
    } else {
      display = std::make_unique<MemoryDisplay>();
      keyboard = std::make_unique<NoKeyboard>();
    }
  }
};

HostPlatform::HostPlatform()
    : parts_(std::make_unique<Parts>()),
      platform_(
          std::make_unique<Platform>(Platform{parts_->system, parts_->files, parts_->std_handles,
                                              *parts_->display, *parts_->keyboard, parts_->con})) {}

HostPlatform::~HostPlatform() = default;

}  // namespace kc
