/*
 * Runs one line of input as a loop: take a key, turn it into an action, apply it to the line state
 * and redraw. Typed characters gather in state.group and enter the line together; any other action
 * enters a waiting group first, so it works on everything typed so far.
 */
#include "services/input/edit_session.hpp"

#include <optional>

namespace kc {
namespace {

void EnterAndDraw(Console& console, LineEcho& echo, LineState& state) {
  if (!EnterGroup(state)) console.Bell();
  echo.Draw(state);
}

// The cursor is shown only while the editor waits for a key.
std::optional<Key> WaitForKey(Console& console, KeySource& keys, LineEcho& echo,
                              const LineState& state) {
  // Keys already waiting skip the cursor and the flush, so a burst of typing is not slowed by
  // screen updates.
  bool wait = keys.waits() && !keys.MoreWaiting();
  if (wait) {
    echo.ShowCursor(state.insert);
    console.Flush();
  }
  std::optional<Key> key = keys.Next();
  if (wait) echo.HideCursor();
  return key;
}

void MovePastEnd(Console& console, LineEcho& echo, LineState& state) {
  if (!state.group.empty()) EnterAndDraw(console, echo, state);
  CursorEnd(state);
  echo.Draw(state);
}

}  // namespace

EditEnd RunLineEditor(Console& console, KeySource& keys, LineEcho& echo, LineState& state) {
  echo.Draw(state);
  for (;;) {
    std::optional<Key> key = WaitForKey(console, keys, echo, state);
    if (!key) {
      MovePastEnd(console, echo, state);
      return EditEnd::kNoMoreKeys;
    }
    EditAction action = ActionOf(*key);
    if (action == EditAction::kType) {
      // Collect comes first, so this character is taken before the source is asked whether more
      // are waiting.
      if (Collect(state, key->ch) || !keys.MoreWaiting()) EnterAndDraw(console, echo, state);
      continue;
    }
    if (!state.group.empty()) EnterAndDraw(console, echo, state);
    switch (Act(state, action)) {
      case EditOutcome::kGoOn:
        break;
      case EditOutcome::kBell:
        console.Bell();
        break;
      case EditOutcome::kToggleKeyRow:
        console.SetKeyRow(!console.key_row_on());
        break;
      case EditOutcome::kAccept:
        // Any waiting group was entered above, so the accepted line is complete; the cursor stays
        // where it is.
        return EditEnd::kAccepted;
      case EditOutcome::kBreak:
        MovePastEnd(console, echo, state);
        return EditEnd::kBreak;
    }
    echo.Draw(state);
  }
}

}  // namespace kc
