#include "platform/windows/console_display.hpp"

#include <windows.h>

#include <algorithm>

namespace kc {
namespace {

constexpr uint64_t kFrameIntervalMs = 16;

TextScreen ScreenFor(const WindowsConsole& console) {
  int columns;
  int rows;
  console.Size(columns, rows);
  return TextScreen(columns, rows);
}

Viewport VisiblePart(const WindowsConsole& console, const TextScreen& screen) {
  int columns;
  int rows;
  if (!console.WindowSize(columns, rows)) return Viewport{screen.width(), screen.height()};
  return Viewport{std::min(columns, screen.width()), std::min(rows, screen.height())};
}

// The console's modes are set before the glyphs are chosen: they depend on the code page.
WindowsConsole& Entered(WindowsConsole& console) {
  console.EnterRawMode();
  return console;
}

}  // namespace

ConsoleDisplay::ConsoleDisplay(WindowsConsole& console)
    : console_(Entered(console)),
      screen_(ScreenFor(console)),
      glyphs_(console.utf8()),
      viewport_(VisiblePart(console, screen_)),
      start_version_(screen_.version()) {}

ConsoleDisplay::~ConsoleDisplay() {
  Restore();
}

void ConsoleDisplay::Refresh(bool now) {
  if (restored_) return;
  // Until the screen is drawn on, the console keeps what it shows.
  if (!sent_.known && screen_.version() == start_version_) return;
  if (sent_.known && screen_.version() == sent_version_) return;
  const uint64_t ms = GetTickCount64();
  if (!now && ms - last_sent_ms_ < kFrameIntervalMs) return;
  last_sent_ms_ = ms;
  Send();
}

void ConsoleDisplay::Send() {
  out_.clear();
  RenderFrame(screen_, glyphs_, viewport_, sent_, out_);
  sent_version_ = screen_.version();
  console_.Write(out_);
}

void ConsoleDisplay::Bell() {
  console_.Write("\a");
}

void ConsoleDisplay::Restore() {
  if (restored_) return;
  restored_ = true;
  // A screen never drawn on is left as the console had it.
  if (sent_.known || screen_.version() != start_version_) {
    out_.clear();
    RenderFrame(screen_, glyphs_, viewport_, sent_, out_);
    RenderRelease(screen_, viewport_, sent_, out_);
    console_.Write(out_);
  }
  console_.LeaveRawMode();
}

}  // namespace kc
