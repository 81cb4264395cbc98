#pragma once
// The PC keyboard as the BIOS gives it: a character code and, for keys without one, a scan code.

#include <cstdint>
#include <optional>

namespace kc {

struct Key {
  uint8_t ch = 0;    // character code; 0 (or 0xE0) for keys that give none
  uint8_t scan = 0;  // scan code
  bool operator==(const Key&) const = default;
};

// A character the code page lacks arrives as Ctrl+G, which the line editor answers with the bell.
inline constexpr Key kBellKey{7, 0x22};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual bool KeyWaiting() = 0;
  // Waits for the next key. Nothing when the wait ends without a key: a terminating signal
  // arrived, or the terminal is gone.
  virtual std::optional<Key> ReadKey() = 0;
  // Discards every key typed so far.
  virtual void Flush() = 0;
};

}  // namespace kc
