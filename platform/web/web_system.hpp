#pragma once
// The process as the page has it: DOS 5.00, no environment, and no end asked from outside (the
// page ends a run by ending its worker).

#include "platform/system.hpp"

namespace kc {

class WebSystem : public System {
 public:
  std::optional<std::string> Environment(std::string_view) override { return std::nullopt; }
  int PendingEnd() override { return 0; }
  void Pause() override {}
  bool WindowClosesAtEnd() override { return false; }
};

}  // namespace kc
