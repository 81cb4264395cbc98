/*
 * Decides when a frame is owed and composes it, leaving the writing to the caller. Version numbers
 * tell whether the screen has changed since construction or since the last frame; sent_ carries
 * what the terminal shows from one frame to the next.
 */
#include "platform/screen/screen_frames.hpp"

#include <algorithm>

namespace kc {
namespace {

constexpr int64_t kFrameIntervalMs = 16;

bool Known(int window_columns, int window_rows) {
  return window_columns > 0 && window_rows > 0;
}

int ScreenColumns(int window_columns, int window_rows) {
  return Known(window_columns, window_rows) ? std::clamp(window_columns, 40, 255) : 80;
}

int ScreenRows(int window_columns, int window_rows) {
  return Known(window_columns, window_rows) ? std::clamp(window_rows, 25, 255) : 25;
}

// A window of 30 by 10 gets a screen of 40 by 25, of which 30 by 10 is visible; one 300 columns
// wide gets 255, all visible.
Viewport VisiblePart(const TextScreen& screen, int window_columns, int window_rows) {
  if (!Known(window_columns, window_rows)) return Viewport{screen.width(), screen.height()};
  return Viewport{std::min(window_columns, screen.width()), std::min(window_rows, screen.height())};
}

}  // namespace

ScreenFrames::ScreenFrames(int window_columns, int window_rows, bool utf8)
    : screen_(ScreenColumns(window_columns, window_rows), ScreenRows(window_columns, window_rows)),
      glyphs_(utf8),
      viewport_(VisiblePart(screen_, window_columns, window_rows)),
      start_version_(screen_.version()) {}

void ScreenFrames::Frame(std::string& out) {
  RenderFrame(screen_, glyphs_, viewport_, sent_, out);
  sent_version_ = screen_.version();
}

bool ScreenFrames::Due(bool now, int64_t (*clock_ms)(), std::string& out) {
  // Until the screen is drawn on, the terminal keeps what it shows.
  if (!sent_.known && screen_.version() == start_version_) return false;
  if (sent_.known && screen_.version() == sent_version_) return false;
  const int64_t ms = clock_ms();
  // A change held back here is not lost: sent_version_ stays behind, so a later call sends it.
  if (!now && ms - last_sent_ms_ < kFrameIntervalMs) return false;
  last_sent_ms_ = ms;
  Frame(out);
  return true;
}

bool ScreenFrames::Repaint(std::string& out) {
  if (!sent_.known) return false;
  sent_ = TerminalFrame{};
  Frame(out);
  return true;
}

bool ScreenFrames::Release(std::string& out) {
  if (!sent_.known && screen_.version() == start_version_) return false;
  // Ignores the frame interval, so changes Due held back still go out before the release.
  Frame(out);
  RenderRelease(screen_, viewport_, sent_, out);
  return true;
}

}  // namespace kc
