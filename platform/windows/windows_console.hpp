#pragma once
// The Windows console: the one place that knows its modes and code pages. The display renders
// the text screen through it as virtual-terminal sequences in UTF-8, and the keyboard reads its
// key events.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/screen/screen_output.hpp"
#include "platform/windows/wine_console_writes.hpp"

namespace kc {

class WindowsConsole : public ScreenOutput {
 public:
  // The console of standard output when that is one, else the process's console reached as
  // CONOUT$ and CONIN$ (as /dev/tty on Linux); nothing when the process has no console.
  static std::unique_ptr<WindowsConsole> Open();
  WindowsConsole(void* input, void* output, bool owns_input, bool owns_output);
  ~WindowsConsole() override;
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  // The window's size as the console reports it; false when it does not say.
  bool WindowSize(int& columns, int& rows) const override;
  // Whether the output code page could be made UTF-8.
  bool utf8() const override { return utf8_; }

  // Virtual-terminal processing, UTF-8 output and no wrapping; key events only, Ctrl+C a key.
  void EnterRawMode() override;
  // The modes, code pages and cursor found at EnterRawMode, and wrapping on.
  void LeaveRawMode() override;

  // Writes all bytes; false when the console is gone.
  bool Write(std::string_view bytes) override;
  void* input() const { return input_; }

 private:
  void PrepareWineRow();

  void* input_;
  void* output_;
  bool owns_input_;
  bool owns_output_;
  bool utf8_ = false;
  bool raw_ = false;
  // Under Wine, whose console passes escape sequences through only as its own characters.
  bool wine_;
  int wine_row_ = 0;
  std::unique_ptr<WineConsoleWrites> wine_writes_;
  std::vector<WineWrite> cut_;
};

}  // namespace kc
