#pragma once
// Where the line editor's keys come from: the keyboard, or the bytes of redirected standard
// input.

#include <optional>

#include "platform/keyboard.hpp"
#include "platform/std_handles.hpp"
#include "platform/system.hpp"

namespace kc {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next key; nothing when there is none to come (the end of input, or the wait for a key
  // ended by a signal or a lost terminal).
  virtual std::optional<Key> Next() = 0;
  // Whether a further key is already there, so that typed characters are entered together.
  virtual bool MoreWaiting() = 0;
  // Whether Next may wait for a person: the cursor is shown and the screen brought up to date.
  virtual bool waits() const = 0;
};

class KeyboardKeys : public KeySource {
 public:
  explicit KeyboardKeys(Keyboard& keyboard) : keyboard_(keyboard) {}
  std::optional<Key> Next() override { return keyboard_.ReadKey(); }
  bool MoreWaiting() override { return keyboard_.KeyWaiting(); }
  bool waits() const override { return true; }

 private:
  Keyboard& keyboard_;
};

// Each byte is the typed character of its code. A carriage return accepts the line; so does a
// line feed, unless it follows a carriage return (judged on the byte stream, across lines).
class RedirectedKeys : public KeySource {
 public:
  RedirectedKeys(StdHandles& std_handles, System& system, bool& last_was_cr)
      : std_(std_handles), system_(system), last_was_cr_(last_was_cr) {}
  std::optional<Key> Next() override;
  // Never "no further key": a group is entered only when it is full or before another key.
  bool MoreWaiting() override { return true; }
  bool waits() const override { return false; }

 private:
  StdHandles& std_;
  System& system_;
  bool& last_was_cr_;
};

}  // namespace kc
