#pragma once
// The text screen shown on a real terminal: the terminal is brought up to date from the screen's
// cells, only what changed, at most about 60 times a second unless asked for at once.

#include <string>

#include "platform/display.hpp"
#include "platform/posix/terminal.hpp"
#include "platform/screen/screen_frames.hpp"

namespace kc {

class TerminalDisplay : public Display {
 public:
  // Takes the terminal's size as the screen's geometry and puts it in raw mode.
  explicit TerminalDisplay(Terminal& terminal);
  ~TerminalDisplay() override;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  TextScreen& screen() override { return frames_.screen(); }
  void Refresh(bool now) override;
  void Bell() override;
  // Once: the last changes sent, the cursor shown at its place with the default shape, the
  // terminal's own modes back.
  void Restore() override;

  // Forgets what the terminal shows and draws it all again.
  void Repaint();

 private:
  Terminal& terminal_;
  ScreenFrames frames_;
  bool restored_ = false;
  std::string out_;
};

}  // namespace kc
