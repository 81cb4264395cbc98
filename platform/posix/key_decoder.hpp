#pragma once
// Terminal input bytes turned into PC keys: xterm, tmux, rxvt and Linux console sequences, the
// Esc prefix for Alt, UTF-8 into code page 437. Pure: bytes are pushed in, keys pulled out; the
// caller owns the waiting.

#include <cstdint>
#include <deque>
#include <string>

#include "platform/keyboard.hpp"

namespace kc {

class KeyDecoder {
 public:
  enum class Status : uint8_t { kKey, kNeedMore, kEmpty };

  // `erase_char` is the terminal's own erase character; it reads as Backspace, as 127 and 8 do.
  explicit KeyDecoder(uint8_t erase_char = 127) : erase_char_(erase_char) {}

  void Push(uint8_t byte) { bytes_.push_back(static_cast<char>(byte)); }
  // kNeedMore: the bytes so far begin a sequence or a character that is not complete. The caller
  // waits a short time for more bytes and calls Flush when none came.
  Status Next(Key& key);
  // Takes incomplete bytes as they stand: a lone Esc becomes the Esc key.
  void Flush();
  void Clear();
  bool empty() const { return bytes_.empty() && keys_.empty(); }

 private:
  void Decode(bool force);

  uint8_t erase_char_;
  std::string bytes_;
  std::deque<Key> keys_;
};

}  // namespace kc
