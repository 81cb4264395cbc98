#pragma once
// The keyboard read from the Windows console's key events, and the break key.

#include <deque>
#include <optional>

#include "platform/keyboard.hpp"

namespace kc {

class ConsoleKeyboard : public Keyboard {
 public:
  explicit ConsoleKeyboard(void* input);

  bool KeyWaiting() override;
  std::optional<Key> ReadKey() override;
  void Flush() override;

 private:
  // Takes the events that are there; false when the console is gone.
  bool TakeWaitingEvents();

  void* input_;
  std::deque<Key> keys_;
};

}  // namespace kc
