#pragma once
// The frames that keep a terminal (or a console that takes the same sequences) up to date with
// the text screen: only what changed, at most about 60 times a second unless asked for at once,
// and at the end the cursor given back. Pure: the clock is asked, the bytes come out; whoever
// owns the terminal writes them.

#include <cstdint>
#include <string>

#include "platform/screen/terminal_render.hpp"

namespace kc {

class ScreenFrames {
 public:
  // The window's size as the terminal or console reports it, 0 when it does not say. The screen
  // takes it within 40..255 columns and 25..255 rows (80 x 25 when unknown), and the window
  // shows its top left part.
  ScreenFrames(int window_columns, int window_rows, bool utf8);

  TextScreen& screen() { return screen_; }
  // Appends the frame that brings the terminal up to date, when one is due; the clock (in
  // milliseconds) is asked only when the screen has changed. False when nothing is to be sent.
  bool Due(bool now, int64_t (*clock_ms)(), std::string& out);
  // Appends the whole screen again, for a terminal that was drawn over; false when nothing was
  // ever sent.
  bool Repaint(std::string& out);
  // Appends the last changes and the cursor shown at its place with the default shape; false
  // (nothing appended) for a screen never drawn on, which the terminal keeps as it was.
  bool Release(std::string& out);

 private:
  void Frame(std::string& out);

  TextScreen screen_;
  Glyphs glyphs_;
  Viewport viewport_;
  TerminalFrame sent_;
  uint64_t start_version_;
  uint64_t sent_version_ = 0;
  int64_t last_sent_ms_ = 0;
};

}  // namespace kc
