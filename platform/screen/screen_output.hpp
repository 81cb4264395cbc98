#pragma once
// What the screen display draws on: a terminal, or a console that takes the same escape
// sequences. Each host fills it with its own.

#include <functional>
#include <string_view>

namespace kc {

class ScreenOutput {
 public:
  virtual ~ScreenOutput() = default;

  // The modes that the program's screen wants, until LeaveRawMode puts the host's own back.
  // Entered before the size and the character set are asked: a console takes UTF-8 only then.
  virtual void EnterRawMode() = 0;
  virtual void LeaveRawMode() = 0;
  // The window's size at the moment of the call; false when the host does not say.
  virtual bool WindowSize(int& columns, int& rows) const = 0;
  virtual bool utf8() const = 0;
  // Writes all bytes; false when the output is gone.
  virtual bool Write(std::string_view bytes) = 0;

  // A terminal whose job was stopped and continued has been drawn over by the shell: it runs
  // `action` (the display's repaint) when it notices. A console never is.
  virtual void SetContinueAction(std::function<void()> action) { (void)action; }
  virtual void CheckContinued() {}
};

}  // namespace kc
