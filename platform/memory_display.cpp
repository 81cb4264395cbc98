#include "platform/memory_display.hpp"

namespace kc {

MemoryDisplay::MemoryDisplay() : screen_(80, 25) {}

TextScreen& MemoryDisplay::screen() {
  return screen_;
}

// Nothing shows the screen, so there is nothing to bring up to date, to sound or to put back.
void MemoryDisplay::Refresh(bool) {}
void MemoryDisplay::Bell() {}
void MemoryDisplay::Restore() {}

}  // namespace kc
