#pragma once
// Line input: the prompt, the line editor, and the typed line taken apart as one text item.

#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.hpp"
#include "platform/std_handles.hpp"
#include "platform/system.hpp"
#include "services/console/console.hpp"
#include "services/service_types.hpp"

namespace kc {

class LineInput {
 public:
  LineInput(Console& console, Keyboard& keyboard, StdHandles& std_handles, System& system);
  // Raises 62 at the end of redirected input; throws Interruption on Ctrl+C and SignalEnd when
  // the wait for a key ends with a terminating signal.
  void InputText(std::string_view prompt, Text& variable);

 private:
  void Write(std::string_view bytes);
  std::string ReadLine();
  void Refuse();

  Console& console_;
  Keyboard& keyboard_;
  StdHandles& std_;
  System& system_;
  bool last_was_cr_ = false;  // judged on the input byte stream, across prompts
};

}  // namespace kc
