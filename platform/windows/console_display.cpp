#include "platform/windows/console_display.hpp"

#include <windows.h>

namespace kc {
namespace {

int64_t NowMs() {
  return static_cast<int64_t>(GetTickCount64());
}

// The console's modes are set first: the glyphs depend on whether its code page became UTF-8.
ScreenFrames FramesFor(WindowsConsole& console) {
  console.EnterRawMode();
  int columns = 0;
  int rows = 0;
  console.WindowSize(columns, rows);
  return ScreenFrames(columns, rows, console.utf8());
}

}  // namespace

ConsoleDisplay::ConsoleDisplay(WindowsConsole& console)
    : console_(console), frames_(FramesFor(console)) {}

ConsoleDisplay::~ConsoleDisplay() {
  Restore();
}

void ConsoleDisplay::Refresh(bool now) {
  if (restored_) return;
  out_.clear();
  if (frames_.Due(now, NowMs, out_)) console_.Write(out_);
}

void ConsoleDisplay::Bell() {
  console_.Write("\a");
}

void ConsoleDisplay::Restore() {
  if (restored_) return;
  restored_ = true;
  out_.clear();
  if (frames_.Release(out_)) console_.Write(out_);
  console_.LeaveRawMode();
}

}  // namespace kc
