#pragma once
// The process as a Windows process has it: the environment, the recorded console events.

#include "platform/system.hpp"

namespace kc {

class WindowsSystem : public System {
 public:
  std::optional<std::string> Environment(std::string_view name) override;
  int PendingEnd() override;
  void Pause() override;
  bool WindowClosesAtEnd() override;
};

}  // namespace kc
