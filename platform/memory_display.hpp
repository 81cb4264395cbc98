#pragma once
// The display when there is no terminal at all: the screen exists only in memory, 80 x 25.

#include "platform/display.hpp"

namespace kc {

class MemoryDisplay : public Display {
 public:
  MemoryDisplay();
  TextScreen& screen() override;
  void Refresh(bool now) override;
  void Bell() override;
  void Restore() override;

 private:
  TextScreen screen_;
};

}  // namespace kc
