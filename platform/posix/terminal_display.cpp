/*
 * Sends the text screen to a Terminal: ScreenFrames decides whether a frame is owed and fills
 * out_, which then goes out in a single Write. Raw mode lasts from the constructor to the first
 * Restore, after which Refresh and Repaint do nothing.
 */
#include "platform/posix/terminal_display.hpp"

#include <time.h>

namespace kc {
namespace {

// The coarse clock is read in a few nanoseconds: it is asked once per printed item.
int64_t NowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

ScreenFrames FramesFor(const Terminal& terminal) {
  int columns = 0;
  int rows = 0;
  // On failure both stay 0, which ScreenFrames takes as an unknown size: 80 by 25.
  terminal.WindowSize(columns, rows);
  return ScreenFrames(columns, rows, terminal.utf8());
}

}  // namespace

TerminalDisplay::TerminalDisplay(Terminal& terminal)
    : terminal_(terminal), frames_(FramesFor(terminal)) {
  terminal_.EnterRawMode();
  terminal_.SetContinueAction([this] { Repaint(); });
}

TerminalDisplay::~TerminalDisplay() {
  Restore();
  terminal_.SetContinueAction(nullptr);
}

void TerminalDisplay::Refresh(bool now) {
  if (restored_) return;
  // May run Repaint, which fills out_ too, so out_ is cleared only afterwards.
  terminal_.CheckContinued();
  out_.clear();
  if (frames_.Due(now, NowMs, out_)) terminal_.Write(out_);
}

void TerminalDisplay::Repaint() {
  if (restored_) return;
  out_.clear();
  if (frames_.Repaint(out_)) terminal_.Write(out_);
}

void TerminalDisplay::Bell() {
  terminal_.Write("\a");
}

void TerminalDisplay::Restore() {
  if (restored_) return;
  restored_ = true;
  out_.clear();
  if (frames_.Release(out_)) terminal_.Write(out_);
  terminal_.LeaveRawMode();
}

}  // namespace kc
