#include "platform/windows/console_keyboard.hpp"

#include <windows.h>

#include <algorithm>

#include "platform/windows/console_events.hpp"
#include "platform/windows/key_events.hpp"

namespace kc {
namespace {

// How often a wait for a key looks at an asked end.
constexpr DWORD kWaitStepMs = 50;
// A key held down arrives as one event with a count; the PC's buffer held 15 keys.
constexpr WORD kMaxRepeat = 15;

KeyEvent EventOf(const KEY_EVENT_RECORD& record) {
  return {record.bKeyDown != 0, record.wVirtualKeyCode, record.wVirtualScanCode,
          static_cast<char16_t>(record.uChar.UnicodeChar), record.dwControlKeyState};
}

}  // namespace

ConsoleKeyboard::ConsoleKeyboard(void* input) : input_(input) {
  if (input_ != nullptr) TakeCtrlCAsKey();
}

bool ConsoleKeyboard::TakeWaitingEvents() {
  for (;;) {
    DWORD count = 0;
    if (!GetNumberOfConsoleInputEvents(input_, &count)) return false;
    if (count == 0) break;
    INPUT_RECORD records[32];
    DWORD got = 0;
    if (!ReadConsoleInputW(input_, records, static_cast<DWORD>(std::size(records)), &got)) {
      return false;
    }
    for (DWORD i = 0; i < got; ++i) {
      if (records[i].EventType != KEY_EVENT) continue;
      const KEY_EVENT_RECORD& record = records[i].Event.KeyEvent;
      std::optional<Key> key = KeyOfEvent(EventOf(record));
      if (!key) continue;
      const WORD repeat = std::clamp<WORD>(record.wRepeatCount, 1, kMaxRepeat);
      for (WORD n = 0; n < repeat; ++n) keys_.push_back(*key);
    }
  }
  // The keys typed before an event's key have been read by now.
  while (std::optional<Key> key = TakeEventKey()) keys_.push_back(*key);
  return true;
}

bool ConsoleKeyboard::KeyWaiting() {
  TakeWaitingEvents();
  return !keys_.empty();
}

std::optional<Key> ConsoleKeyboard::ReadKey() {
  for (;;) {
    if (!keys_.empty()) {
      Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    // An end asked before this wait began must not be slept through.
    if (PendingEventFlag() != 0) return std::nullopt;
    if (input_ == nullptr || !TakeWaitingEvents()) return std::nullopt;
    if (!keys_.empty()) continue;
    if (WaitForSingleObject(input_, kWaitStepMs) == WAIT_FAILED) return std::nullopt;
  }
}

void ConsoleKeyboard::Flush() {
  if (input_ != nullptr) FlushConsoleInputBuffer(input_);
  keys_.clear();
  DiscardEventKeys();
}

}  // namespace kc
