#include "services/input/key_sources.hpp"

#include <cstdint>

#include "services/errors/run_error.hpp"

namespace kc {
namespace {

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;
constexpr Key kEnter{kCr, 0x1C};
// A zero byte is what Ctrl+2 types; as a key with no scan code it would read as Ctrl+Break.
constexpr Key kCtrl2{0, 0x03};

}  // namespace

std::optional<Key> RedirectedKeys::Next() {
  for (;;) {
    int byte = std_.ReadInputByte();
    if (byte == StdHandles::kEndOfInput) return std::nullopt;
    if (byte == StdHandles::kInputInterrupted) throw SignalEnd{system_.PendingEnd()};
    bool after_cr = last_was_cr_;
    last_was_cr_ = byte == kCr;
    if (byte == kLf) {
      if (after_cr) continue;
      return kEnter;
    }
    if (byte == kCr) return kEnter;
    if (byte == 0) return kCtrl2;
    return Key{static_cast<uint8_t>(byte), 0};
  }
}

}  // namespace kc
