#include "platform/host_platform.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "platform/con_device.hpp"
#include "platform/keyboard.hpp"
#include "platform/memory_display.hpp"
#include "platform/no_keyboard.hpp"
#include "platform/posix/posix_disk.hpp"
#include "platform/posix/posix_std_handles.hpp"
#include "platform/posix/posix_system.hpp"
#include "platform/terminal/terminal.hpp"
#include "platform/terminal/terminal_display.hpp"
#include "platform/terminal/terminal_keyboard.hpp"

namespace kc {
namespace {

// A process started with standard input or output closed gets the null device there, so that no
// file the run opens later takes handle 0 or 1; reading it ends at once, writing it is dropped,
// as with a closed handle.
bool StandardHandlesInPlace() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
  return true;
}

}  // namespace

struct HostPlatform::Parts {
  bool handles_in_place = StandardHandlesInPlace();
  PosixSystem system;
  ConRelay con;
  PosixDisk disk{std::filesystem::current_path(), con};
  PosixStdHandles std_handles;
  std::unique_ptr<Terminal> terminal = Terminal::OpenControlling();
  std::unique_ptr<Display> display;
  std::unique_ptr<Keyboard> keyboard;

  Parts() {
    if (terminal) {
      display = std::make_unique<TerminalDisplay>(*terminal);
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
          std::make_unique<Platform>(Platform{parts_->system, parts_->disk, parts_->std_handles,
                                              *parts_->display, *parts_->keyboard, parts_->con})) {}

HostPlatform::~HostPlatform() = default;

}  // namespace kc
