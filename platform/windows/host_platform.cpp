/*
 * Builds the Windows host's devices and joins them into one Platform. Whether a console can be
 * opened decides the screen and keyboard together: both work on that console, or the screen is in
 * memory and there is no keyboard.
 */
#include "platform/host_platform.hpp"

#include <memory>

#include "platform/con_device.hpp"
#include "platform/keyboard.hpp"
#include "platform/memory_display.hpp"
#include "platform/no_keyboard.hpp"
#include "platform/screen/screen_display.hpp"
#include "platform/windows/console_keyboard.hpp"
#include "platform/windows/windows_console.hpp"
#include "platform/windows/windows_files.hpp"
#include "platform/windows/windows_std_handles.hpp"
#include "platform/windows/windows_system.hpp"

namespace kc {

struct HostPlatform::Parts {
  WindowsSystem system;
  ConRelay con;
  WindowsFiles files{WindowsFiles::StartDirectory()};
  WindowsStdHandles std_handles;
  // Declared before the display and keyboard, so it is destroyed after the display that refers to
  // it.
  std::unique_ptr<WindowsConsole> console = WindowsConsole::Open();
  std::unique_ptr<Display> display;
  std::unique_ptr<Keyboard> keyboard;

  Parts() {
    if (console) {
      display = std::make_unique<ScreenDisplay>(*console);
      // The input may be null here; ReadKey then returns no key.
      keyboard = std::make_unique<ConsoleKeyboard>(console->input());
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

// Defaulted here because unique_ptr needs the complete Parts to delete it.
HostPlatform::~HostPlatform() = default;

}  // namespace kc
