/*
 * Turns the terminal's bytes into keys: both the check for a key and the blocking read push bytes
 * into one decoder, so what the check took in is still there for ReadKey.
 */
#include "platform/posix/terminal_keyboard.hpp"

namespace kc {
namespace {

constexpr int kTimedOut = -1;
constexpr int kNoLimit = -1;

}  // namespace

TerminalKeyboard::TerminalKeyboard(Terminal& terminal, int esc_wait_ms)
    : terminal_(terminal), esc_wait_ms_(esc_wait_ms), decoder_(terminal.erase_char()) {}

void TerminalKeyboard::TakeWaitingBytes() {
  while (terminal_.ByteWaiting()) {
    int byte = terminal_.ReadByte(0);
    if (byte < 0) return;
    decoder_.Push(static_cast<uint8_t>(byte));
  }
}

bool TerminalKeyboard::KeyWaiting() {
  TakeWaitingBytes();
  return !decoder_.empty();
}

std::optional<Key> TerminalKeyboard::ReadKey() {
  for (;;) {
    Key key;
    KeyDecoder::Status status = decoder_.Next(key);
    if (status == KeyDecoder::Status::kKey) return key;
    bool need_more = status == KeyDecoder::Status::kNeedMore;
    int byte = terminal_.ReadByte(need_more ? esc_wait_ms_ : kNoLimit);
    if (byte == kTimedOut) {
      // No byte within esc_wait_ms_ (30 by default): the sequence is not coming, so the decoder
      // settles what it holds and the loop asks it again.
      if (need_more) decoder_.Flush();
      continue;
    }
    // -2, the terminal gone or a terminating signal: no key.
    if (byte < 0) return std::nullopt;
    decoder_.Push(static_cast<uint8_t>(byte));
  }
}

void TerminalKeyboard::Flush() {
  terminal_.DiscardInput();
  decoder_.Clear();
}

}  // namespace kc
