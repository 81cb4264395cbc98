/*
 * Builds the parts a run needs and hands them out by reference as one Platform. Screen and
 * keyboard are chosen together: both on the controlling terminal when one opens, else a screen in
 * memory and a keyboard without keys.
 */
#include "platform/host_platform.hpp"

#include <filesystem>

#include "platform/console_device.hpp"
#include "platform/keyboard.hpp"
#include "platform/memory_display.hpp"
#include "platform/posix_disk.hpp"
#include "platform/posix_std_handles.hpp"
#include "platform/posix_system.hpp"
#include "platform/terminal.hpp"
#include "platform/terminal_display.hpp"
#include "platform/terminal_keyboard.hpp"

namespace kc {
namespace {

// With no terminal at all there is no keyboard: every wait for a key ends at once.
class NoKeyboard : public Keyboard {
 public:
  bool KeyWaiting() override { return false; }
  std::optional<Key> ReadKey() override { return std::nullopt; }
  void Flush() override {}
};

}  // namespace

// Members are initialised in this order: con before the disk that takes it, terminal before the
// constructor body tests it. Destruction runs backwards, so display and keyboard go before the
// terminal they were built on.
struct HostPlatform::Parts {
  PosixSystem system;
  ConsoleRelay con;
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

// Defined here, where Parts is a complete type, as unique_ptr needs it to be for deletion.
HostPlatform::~HostPlatform() = default;

}  // namespace kc
