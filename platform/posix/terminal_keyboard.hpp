#pragma once
// The keyboard read from the controlling terminal: its bytes through the key decoder, a lone Esc
// told from the start of a sequence by a short wait for the next byte.

#include <optional>

#include "platform/keyboard.hpp"
#include "platform/posix/key_decoder.hpp"
#include "platform/posix/terminal.hpp"

namespace kc {

class TerminalKeyboard : public Keyboard {
 public:
  // Sequences can arrive split (over SSH, say); 30 ms covers that and still feels immediate.
  static constexpr int kEscWaitMs = 30;

  explicit TerminalKeyboard(Terminal& terminal, int esc_wait_ms = kEscWaitMs);

  bool KeyWaiting() override;
  std::optional<Key> ReadKey() override;
  void Flush() override;

 private:
  void TakeWaitingBytes();

  Terminal& terminal_;
  int esc_wait_ms_;
  KeyDecoder decoder_;
};

}  // namespace kc
