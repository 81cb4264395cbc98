#pragma once
// The text screen shown in the Windows console: the console is brought up to date from the
// screen's cells by the terminal renderer, only what changed, at most about 60 times a second
// unless asked for at once.

#include <cstdint>
#include <string>

#include "platform/display.hpp"
#include "platform/terminal/terminal_render.hpp"
#include "platform/windows/console.hpp"

namespace kc {

class ConsoleDisplay : public Display {
 public:
  // Takes the window's size as the screen's geometry and sets the console's modes.
  explicit ConsoleDisplay(WindowsConsole& console);
  ~ConsoleDisplay() override;
  ConsoleDisplay(const ConsoleDisplay&) = delete;
  ConsoleDisplay& operator=(const ConsoleDisplay&) = delete;

  TextScreen& screen() override { return screen_; }
  void Refresh(bool now) override;
  void Bell() override;
  // Once: the last changes sent, the cursor shown at its place with the default shape, the
  // console's own modes back.
  void Restore() override;

 private:
  void Send();

  WindowsConsole& console_;
  TextScreen screen_;
  Glyphs glyphs_;
  Viewport viewport_;
  TerminalFrame sent_;
  uint64_t start_version_;
  uint64_t sent_version_ = 0;
  uint64_t last_sent_ms_ = 0;
  bool restored_ = false;
  std::string out_;
};

}  // namespace kc
