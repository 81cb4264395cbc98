#pragma once
// The display: the text screen and whatever shows it (a real terminal, or nothing).

#include "platform/text_screen.hpp"

namespace kc {

class Display {
 public:
  virtual ~Display() = default;
  virtual TextScreen& screen() = 0;
  // Brings what shows the screen up to date. Unless `now`, at most about 60 times a second, so
  // that printing a line per record does not cost a terminal write per record.
  virtual void Refresh(bool now) = 0;
  // Sounds the bell on the display (byte 7 to the terminal).
  virtual void Bell() = 0;
  // End of the run: the cursor shown at its place with the terminal's default shape, and the
  // terminal's own modes back. The screen content stays.
  virtual void Restore() = 0;
};

}  // namespace kc
