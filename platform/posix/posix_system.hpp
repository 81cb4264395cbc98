#pragma once
// The process as a Linux process has it: the environment, the recorded signals.

#include "platform/system.hpp"

namespace kc {

class PosixSystem : public System {
 public:
  std::optional<std::string> Environment(std::string_view name) override;
  int PendingEnd() override;
  void Pause() override;
  // The terminal belongs to whoever started the program and stays when it ends.
  bool WindowClosesAtEnd() override { return false; }
};

}  // namespace kc
