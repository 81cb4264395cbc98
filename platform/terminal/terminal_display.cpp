/*
 * Shows a text screen on a terminal it holds in raw mode from construction until Restore. Refresh
 * compares versions and the clock, then Send renders into a reused buffer and writes it. Restore
 * sends the last changes, gives the cursor and the modes back, and turns later Refresh and Repaint
 * calls into no-ops.
 */
#include "platform/terminal/terminal_display.hpp"

#include <time.h>

#include <algorithm>

namespace kc {
namespace {

constexpr int64_t kFrameIntervalMs = 16;

// The coarse clock is read in a few nanoseconds: it is asked once per printed item.
int64_t NowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

int Columns(const Terminal& terminal) {
  int columns;
  int rows;
  terminal.Size(columns, rows);
  return columns;
}

int Rows(const Terminal& terminal) {
  int columns;
  int rows;
  terminal.Size(columns, rows);
  return rows;
}

Viewport VisiblePart(const Terminal& terminal, const TextScreen& screen) {
  int columns;
  int rows;
  if (!terminal.WindowSize(columns, rows)) return Viewport{screen.width(), screen.height()};
  return Viewport{std::min(columns, screen.width()), std::min(rows, screen.height())};
}

}  // namespace

TerminalDisplay::TerminalDisplay(Terminal& terminal)
    : terminal_(terminal),
      screen_(Columns(terminal), Rows(terminal)),
      glyphs_(terminal.utf8()),
      viewport_(VisiblePart(terminal, screen_)),
      start_version_(screen_.version()) {
  terminal_.EnterRawMode();
  terminal_.SetContinueAction([this] { Repaint(); });
}

TerminalDisplay::~TerminalDisplay() {
  Restore();
  // The action captures this, so it must not outlive the display.
  terminal_.SetContinueAction(nullptr);
}

void TerminalDisplay::Refresh(bool now) {
  if (restored_) return;
  // This may run Repaint, which records the current version, so the checks below then find nothing
  // left to send.
  terminal_.CheckContinued();
  // Until the screen is drawn on, the terminal keeps what it shows.
  if (!sent_.known && screen_.version() == start_version_) return;
  if (sent_.known && screen_.version() == sent_version_) return;
  const int64_t ms = NowMs();
  // A change held back here goes out only with a later Refresh or with Restore.
  if (!now && ms - last_sent_ms_ < kFrameIntervalMs) return;
  last_sent_ms_ = ms;
  Send();
}

void TerminalDisplay::Send() {
  out_.clear();
  RenderFrame(screen_, glyphs_, viewport_, sent_, out_);
  sent_version_ = screen_.version();
  terminal_.Write(out_);
}

void TerminalDisplay::Repaint() {
  if (restored_ || !sent_.known) return;
  sent_ = TerminalFrame{};
  Send();
}

void TerminalDisplay::Bell() {
  terminal_.Write("\a");
}

void TerminalDisplay::Restore() {
  if (restored_) return;
  restored_ = true;
  // A screen never drawn on is left as the terminal had it.
  if (sent_.known || screen_.version() != start_version_) {
    out_.clear();
    RenderFrame(screen_, glyphs_, viewport_, sent_, out_);
    RenderRelease(screen_, viewport_, sent_, out_);
    terminal_.Write(out_);
  }
  // The modes go back last, after the final frame has been written under the raw ones.
  terminal_.LeaveRawMode();
}

}  // namespace kc
