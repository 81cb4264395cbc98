#pragma once
// The keyboard when there is no terminal or console at all: every wait for a key ends at once.

#include "platform/keyboard.hpp"

namespace kc {

class NoKeyboard : public Keyboard {
 public:
  bool KeyWaiting() override { return false; }
  std::optional<Key> ReadKey() override { return std::nullopt; }
  void Flush() override {}
};

}  // namespace kc
