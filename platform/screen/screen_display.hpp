#pragma once
// The text screen shown on a terminal or a console: brought up to date from the screen's cells,
// only what changed, at most about 60 times a second unless asked for at once.

#include <string>

#include "platform/display.hpp"
#include "platform/screen/screen_frames.hpp"
#include "platform/screen/screen_output.hpp"

namespace kc {

class ScreenDisplay : public Display {
 public:
  // Puts the output in raw mode and takes its window's size as the screen's geometry.
  explicit ScreenDisplay(ScreenOutput& output);
  ~ScreenDisplay() override;
  ScreenDisplay(const ScreenDisplay&) = delete;
  ScreenDisplay& operator=(const ScreenDisplay&) = delete;

  TextScreen& screen() override { return frames_.screen(); }
  void Refresh(bool now) override;
  void Bell() override;
  // Once: the last changes sent, the cursor shown at its place with the default shape, the
  // output's own modes back.
  void Restore() override;

  // Forgets what the output shows and draws it all again.
  void Repaint();

 private:
  ScreenOutput& output_;
  ScreenFrames frames_;
  bool restored_ = false;
  std::string out_;
};

}  // namespace kc
