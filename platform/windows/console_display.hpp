#pragma once
// The text screen shown in the Windows console, by the same frames as on a terminal: the
// console takes the same escape sequences.

#include <string>

#include "platform/display.hpp"
#include "platform/screen/screen_frames.hpp"
#include "platform/windows/console.hpp"

namespace kc {

class ConsoleDisplay : public Display {
 public:
  // Sets the console's modes and takes the window's size as the screen's geometry.
  explicit ConsoleDisplay(WindowsConsole& console);
  ~ConsoleDisplay() override;
  ConsoleDisplay(const ConsoleDisplay&) = delete;
  ConsoleDisplay& operator=(const ConsoleDisplay&) = delete;

  TextScreen& screen() override { return frames_.screen(); }
  void Refresh(bool now) override;
  void Bell() override;
  // Once: the last changes sent, the cursor shown at its place with the default shape, the
  // console's own modes, code pages and cursor back.
  void Restore() override;

 private:
  WindowsConsole& console_;
  ScreenFrames frames_;
  bool restored_ = false;
  std::string out_;
};

}  // namespace kc
