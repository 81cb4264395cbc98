/*
 * Decides when a changed screen is worth a frame and appends its bytes for the caller to write.
 * Versions tell whether anything changed, the clock limits the rate, and Frame renders and notes
 * the version it covered.
 */
#include "platform/terminal/screen_frames.hpp"

#include <algorithm>

namespace kc {
namespace {

constexpr int64_t kFrameIntervalMs = 16;

Viewport VisiblePart(int columns, int rows, int window_columns, int window_rows) {
  if (window_columns <= 0 || window_rows <= 0) return Viewport{columns, rows};
  return Viewport{std::min(window_columns, columns), std::min(window_rows, rows)};
}

}  // namespace

ScreenFrames::ScreenFrames(int columns, int rows, int window_columns, int window_rows, bool utf8)
    : screen_(columns, rows),
      glyphs_(utf8),
      viewport_(VisiblePart(columns, rows, window_columns, window_rows)),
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
  // A change refused here stays pending, as sent_version_ is untouched: after a frame at 1000 ms,
  // one made at 1010 goes out with a call at 1016 or later.
  if (!now && ms - last_sent_ms_ < kFrameIntervalMs) return false;
  last_sent_ms_ = ms;
  Frame(out);
  return true;
}

bool ScreenFrames::Repaint(std::string& out) {
  if (!sent_.known) return false;
  // An empty record makes RenderFrame clear the terminal and start over.
  sent_ = TerminalFrame{};
  Frame(out);
  return true;
}

bool ScreenFrames::Release(std::string& out) {
  if (!sent_.known && screen_.version() == start_version_) return false;
  Frame(out);
  RenderRelease(screen_, viewport_, sent_, out);
  return true;
}

}  // namespace kc
