/*
 * Turns keys into changes of a LineState and draws nothing. ActionOf maps a key to an action.
 * Characters it calls kType are gathered by Collect and put into the line by EnterGroup; the other
 * actions go to Act, after the group is entered, because the functions behind it look only at the
 * line and cursor. Act finds the function in kHandlings and first ends insert mode where the entry
 * says so. Whatever lengthens the line passes through EnterText, which alone checks the length
 * limit.
 */
#include "services/input/line_editor.hpp"

#include <algorithm>

namespace kc {
namespace {

using A = EditAction;

// Keys without a character, by scan code.
struct ScanRange {
  uint8_t first;
  uint8_t last;
  EditAction action;
};

// Both bounds are inclusive. A scan code in none of the ranges makes ActionOf give kIgnore, which
// is silent, unlike kBell.
constexpr ScanRange kScanActions[] = {
    {0x4B, 0x4B, A::kLeft},        {0x4D, 0x4D, A::kRight},  {0x73, 0x73, A::kWordLeft},
    {0x74, 0x74, A::kWordRight},   {0x47, 0x47, A::kHome},   {0x4F, 0x4F, A::kEnd},
    {0x75, 0x75, A::kDeleteToEnd}, {0x52, 0x52, A::kInsert}, {0x53, 0x53, A::kDelete},
    {0x48, 0x48, A::kBell},  // Up
    {0x50, 0x50, A::kBell},  // Down
    {0x49, 0x49, A::kBell},  // PgUp
    {0x51, 0x51, A::kBell},  // PgDn
    {0x77, 0x77, A::kBell},  // Ctrl+Home
    {0x84, 0x84, A::kBell},  // Ctrl+PgUp
    {0x76, 0x76, A::kBell},  // Ctrl+PgDn
    {0x0F, 0x0F, A::kBell},  // Shift+Tab
    {0x03, 0x03, A::kBell},  // Ctrl+2
    {0x72, 0x72, A::kBell},  // Ctrl+PrtSc
    {0x10, 0x19, A::kBell},  // Alt+Q to Alt+P
    {0x1E, 0x26, A::kBell},  // Alt+A to Alt+L
    {0x2C, 0x32, A::kBell},  // Alt+Z to Alt+M
    {0x78, 0x83, A::kBell},  // Alt+1 to Alt+0, Alt+minus, Alt+equals
    {0x54, 0x71, A::kBell},  // F1 to F10 with Shift, Ctrl or Alt
    {0x87, 0x8C, A::kBell},  // F11 and F12 with Shift, Ctrl or Alt
};

// Control characters with an editing meaning; the others are typed like any character.
struct CharAction {
  uint8_t ch;
  EditAction action;
};

constexpr CharAction kControlActions[] = {
    {0x02, A::kWordLeft}, {0x03, A::kBreak},     {0x05, A::kDeleteToEnd}, {0x06, A::kWordRight},
    {0x07, A::kBell},     {0x08, A::kBackspace}, {0x09, A::kTab},         {0x0A, A::kNothing},
    {0x0B, A::kHome},     {0x0C, A::kBell},      {0x0D, A::kAccept},      {0x0E, A::kEnd},
    {0x12, A::kInsert},   {0x14, A::kKeyRow},    {0x15, A::kErase},       {0x1B, A::kErase},
    {0x1C, A::kRight},    {0x1D, A::kLeft},      {0x1E, A::kBell},        {0x1F, A::kBell},
};

// The three adapters give editing functions of different return types, or a bare outcome, one
// signature, so that kHandlings can hold plain function pointers.
template <void (*F)(LineState&)>
EditOutcome Plain(LineState& state) {
  F(state);
  return EditOutcome::kGoOn;
}

template <bool (*F)(LineState&)>
EditOutcome BellUnless(LineState& state) {
  return F(state) ? EditOutcome::kGoOn : EditOutcome::kBell;
}

template <EditOutcome kOutcome>
EditOutcome Only(LineState&) {
  return kOutcome;
}

struct Handling {
  EditAction action;
  // Act clears insert mode before calling act. It must stay false for kInsert, or ToggleInsert
  // would find the mode already off and could only turn it on.
  bool ends_insert;
  EditOutcome (*act)(LineState&);
};

constexpr Handling kHandlings[] = {
    {A::kAccept, true, Only<EditOutcome::kAccept>},
    {A::kBackspace, false, Plain<Backspace>},
    {A::kDelete, false, Plain<DeleteUnderCursor>},
    {A::kLeft, true, Plain<CursorLeft>},
    {A::kRight, true, BellUnless<CursorRight>},
    {A::kWordLeft, true, Plain<WordLeft>},
    {A::kWordRight, true, Plain<WordRight>},
    {A::kHome, true, Plain<CursorHome>},
    {A::kEnd, true, Plain<CursorEnd>},
    {A::kDeleteToEnd, true, Plain<DeleteToEnd>},
    {A::kErase, true, Plain<EraseLine>},
    {A::kTab, false, BellUnless<TabBlanks>},
    {A::kInsert, false, Plain<ToggleInsert>},
    {A::kKeyRow, false, Only<EditOutcome::kToggleKeyRow>},
    {A::kNothing, true, Only<EditOutcome::kGoOn>},
    {A::kBreak, false, Only<EditOutcome::kBreak>},
    {A::kBell, false, Only<EditOutcome::kBell>},
    {A::kIgnore, false, Only<EditOutcome::kGoOn>},
};

bool IsWordByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The separate cursor keys give 0xE0 as their character; a typed 0xE0 comes with scan code 0.
bool IsExtended(Key key) {
  return key.ch == 0 || (key.ch == 0xE0 && key.scan != 0);
}

}  // namespace

EditAction ActionOf(Key key) {
  // Tested first because ch 0 also passes IsExtended, and scan code 0, being in no range, would
  // end as kIgnore.
  if (key.ch == 0 && key.scan == 0) return A::kBreak;  // Ctrl+Break
  if (IsExtended(key)) {
    for (const ScanRange& r : kScanActions) {
      if (key.scan >= r.first && key.scan <= r.last) return r.action;
    }
    return A::kIgnore;
  }
  for (const CharAction& c : kControlActions) {
    if (c.ch == key.ch) return c.action;
  }
  return A::kType;
}

bool Collect(LineState& state, uint8_t ch) {
  state.group.push_back(static_cast<char>(ch));
  // The character is already stored when this gives true, which happens from the 16th on.
  return state.group.size() >= kGroupLimit;
}

bool EnterGroup(LineState& state) {
  std::string group;
  // The swap empties the group before the attempt, so characters the line refuses are dropped
  // rather than tried again.
  group.swap(state.group);
  return EnterText(state, group);
}

bool EnterText(LineState& state, std::string_view text) {
  std::string& line = state.line;
  // The bytes that will remain after the new text. With 10 bytes, the cursor at 8 and 5 bytes
  // entered, insert mode keeps 2 and makes 15; overwriting keeps 0 and makes 13. The min stops the
  // unsigned subtraction from wrapping when the text runs past the end.
  size_t kept = state.insert ? line.size() - state.cursor
                             : line.size() - std::min(line.size(), state.cursor + text.size());
  if (state.cursor + text.size() + kept > kMaxLineLength) return false;
  if (state.insert) {
    line.insert(state.cursor, text);
  } else {
    // The count is cut at the end of the line, so text reaching beyond it overwrites what is there
    // and extends the line.
    line.replace(state.cursor, text.size(), text);
  }
  state.cursor += text.size();
  return true;
}

EditOutcome Act(LineState& state, EditAction action) {
  for (const Handling& h : kHandlings) {
    if (h.action != action) continue;
    if (h.ends_insert) state.insert = false;
    return h.act(state);
  }
  // Reached for kType, which has no entry; the state stays as it was, insert mode included.
  return EditOutcome::kGoOn;
}

void Backspace(LineState& state) {
  if (state.cursor > 0) {
    state.line.erase(--state.cursor, 1);
  } else if (!state.line.empty()) {
    // At the start of the line there is nothing to the left, so the first byte goes instead and
    // the cursor stays at 0.
    state.line.erase(0, 1);
  }
}

void DeleteUnderCursor(LineState& state) {
  if (state.cursor < state.line.size()) state.line.erase(state.cursor, 1);
}

void CursorLeft(LineState& state) {
  if (state.cursor > 0) --state.cursor;
}

bool CursorRight(LineState& state) {
  if (state.cursor < state.line.size()) {
    ++state.cursor;
    return true;
  }
  // At the end of the line the key enters a blank, which is refused once the line holds 255 bytes.
  return EnterText(state, " ");
}

void WordLeft(LineState& state) {
  const std::string& line = state.line;
  // Skips back over separators, then over the word before them: in "AB CD" the cursor goes from 3
  // to 0.
  size_t i = state.cursor;
  while (i > 0 && !IsWordByte(line[i - 1])) --i;
  while (i > 0 && IsWordByte(line[i - 1])) --i;
  state.cursor = i;
}

void WordRight(LineState& state) {
  const std::string& line = state.line;
  // Leaves the current word, then its separators: in "AB, CD" the cursor goes from 0 to 4. Without
  // a further word it stops at the end of the line.
  size_t i = state.cursor;
  while (i < line.size() && IsWordByte(line[i])) ++i;
  while (i < line.size() && !IsWordByte(line[i])) ++i;
  state.cursor = i;
}

void CursorHome(LineState& state) {
  state.cursor = 0;
}

void CursorEnd(LineState& state) {
  state.cursor = state.line.size();
}

void DeleteToEnd(LineState& state) {
  state.line.erase(state.cursor);
}

void EraseLine(LineState& state) {
  state.line.clear();
  state.cursor = 0;
}

bool TabBlanks(LineState& state) {
  // One to eight blanks, up to the next multiple of 8 in the line, not on the screen: 3 from
  // cursor 5, 8 from cursor 8. Outside insert mode they overwrite the bytes they cross.
  return EnterText(state, std::string(8 - state.cursor % 8, ' '));
}

void ToggleInsert(LineState& state) {
  state.insert = !state.insert;
}

}  // namespace kc
