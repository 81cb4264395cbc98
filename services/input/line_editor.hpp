#pragma once
// The line editor's keys as changes of the line state, without any drawing: the echo draws the
// changes afterwards.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keyboard.hpp"

namespace kc {

inline constexpr size_t kMaxLineLength = 255;
inline constexpr size_t kGroupLimit = 16;

struct LineState {
  std::string line;   // the typed bytes, 0 to 255 of them
  size_t cursor = 0;  // 0 to line.size(): where the next typed character goes
  bool insert = false;
  std::string group;  // typed characters collected, not yet entered into the line
};

enum class EditAction : uint8_t {
  kType,
  kAccept,
  kBackspace,
  kDelete,
  kLeft,
  kRight,
  kWordLeft,
  kWordRight,
  kHome,
  kEnd,
  kDeleteToEnd,
  kErase,
  kTab,
  kInsert,
  kKeyRow,
  kNothing,
  kBreak,
  kBell,
  kIgnore,
};

// What the editor does beyond changing the line state.
enum class EditOutcome : uint8_t { kGoOn, kBell, kToggleKeyRow, kAccept, kBreak };

// The key map: what a key, as the PC keyboard gives it, means to the editor.
EditAction ActionOf(Key key);

// Adds a typed character to the group; true when the group is full and must be entered now.
bool Collect(LineState& state, uint8_t ch);
// Enters the group as typed characters and empties it; false, with the line unchanged, when the
// line would grow past 255 bytes.
bool EnterGroup(LineState& state);
// Enters bytes at the cursor: inserted in insert mode, else over the bytes from the cursor on.
bool EnterText(LineState& state, std::string_view text);

// Every key but a typed character. The group must have been entered first.
EditOutcome Act(LineState& state, EditAction action);

// The keys one by one.
void Backspace(LineState& state);
void DeleteUnderCursor(LineState& state);
void CursorLeft(LineState& state);
bool CursorRight(LineState& state);  // false: the blank at the end of the line was refused
void WordLeft(LineState& state);
void WordRight(LineState& state);
void CursorHome(LineState& state);
void CursorEnd(LineState& state);
void DeleteToEnd(LineState& state);
void EraseLine(LineState& state);
bool TabBlanks(LineState& state);  // false: the blanks were refused
void ToggleInsert(LineState& state);

}  // namespace kc
