#include "services/input/line_input.hpp"

#include <utility>

#include "platform/run_end.hpp"
#include "services/errors/message_catalogue.hpp"
#include "services/errors/run_error.hpp"
#include "services/input/edit_session.hpp"
#include "services/input/text_item.hpp"

namespace kc {
namespace {

// A keyboard that delivers no more keys without an end asked has lost its terminal.
[[noreturn]] void EndBySignal(System& system) {
  int end = system.PendingEnd();
  throw SignalEnd{end != 0 ? end : LostConsoleEnd()};
}

}  // namespace

LineInput::LineInput(Console& console, Keyboard& keyboard, StdHandles& std_handles, System& system)
    : console_(console), keyboard_(keyboard), std_(std_handles), system_(system) {}

void LineInput::InputText(std::string_view prompt, Text& variable) {
  for (;;) {
    Write(prompt);
    Write("? ");
    std::string line = ReadLine();
    if (std::optional<Text> item = TakeTextItem(line)) {
      variable = std::move(*item);
      return;
    }
    Refuse();
  }
}

void LineInput::Write(std::string_view bytes) {
  for (char c : bytes) console_.ConsoleWrite(static_cast<uint8_t>(c));
}

// The editor until Enter; then the accepted line once to redirected output, and the line end.
// The echo goes to the screen unless both input and output are redirected.
std::string LineInput::ReadLine() {
  bool input_redirected = console_.input_redirected();
  bool output_redirected = console_.output_redirected();
  LineEcho echo(console_, !(input_redirected && output_redirected));
  LineState state;
  KeyboardKeys keyboard_keys(keyboard_);
  RedirectedKeys input_keys(std_, system_, last_was_cr_);
  KeySource& keys = input_redirected ? static_cast<KeySource&>(input_keys) : keyboard_keys;
  switch (RunLineEditor(console_, keys, echo, state)) {
    case EditEnd::kAccepted:
      break;
    case EditEnd::kBreak:
      keyboard_.Flush();
      throw Interruption{};
    case EditEnd::kNoMoreKeys:
      if (input_redirected) Raise(err::kInputPastEnd);
      EndBySignal(system_);
  }
  if (output_redirected) Write(state.line);
  console_.ConsoleLineEnd();
  if (output_redirected && !input_redirected) console_.ScreenLineEnd();
  return state.line;
}

void LineInput::Refuse() {
  console_.ConsoleLineEnd();
  Write(MessageText(msg::kStartAgain).value_or(""));
  console_.ConsoleLineEnd();
}

}  // namespace kc
