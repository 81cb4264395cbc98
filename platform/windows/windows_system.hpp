#pragma once
// The process as a Windows process has it: DOS 5.00, the environment, the recorded console
// events.

#include "platform/system.hpp"

namespace kc {

class WindowsSystem : public System {
 public:
  DosVersion Version() override { return {5, 0}; }
  std::optional<std::string> Environment(std::string_view name) override;
  int PendingEnd() override;
  void Pause() override;
  bool WindowClosesAtEnd() override;
};

}  // namespace kc
