/*
 * Shows the text screen on a ScreenOutput: a refresh or a repaint has ScreenFrames compose the
 * bytes in out_ and writes them only if there are some to send. Restore works once, and the
 * destructor calls it for a caller that did not.
 */
#include "platform/screen/screen_display.hpp"

#include "platform/coarse_clock.hpp"

namespace kc {
namespace {

ScreenFrames FramesFor(ScreenOutput& output) {
  output.EnterRawMode();
  int columns = 0;
  int rows = 0;
  output.WindowSize(columns, rows);
  return ScreenFrames(columns, rows, output.utf8());
}

}  // namespace

ScreenDisplay::ScreenDisplay(ScreenOutput& output) : output_(output), frames_(FramesFor(output)) {
  output_.SetContinueAction([this] { Repaint(); });
}

ScreenDisplay::~ScreenDisplay() {
  Restore();
  // The action holds this display's address, so it must not outlive it.
  output_.SetContinueAction(nullptr);
}

void ScreenDisplay::Refresh(bool now) {
  if (restored_) return;
  output_.CheckContinued();
  out_.clear();
  if (frames_.Due(now, CoarseClockMs, out_)) output_.Write(out_);
}

void ScreenDisplay::Repaint() {
  if (restored_) return;
  out_.clear();
  if (frames_.Repaint(out_)) output_.Write(out_);
}

void ScreenDisplay::Bell() {
  output_.Write("\a");
}

void ScreenDisplay::Restore() {
  if (restored_) return;
  restored_ = true;
  out_.clear();
  if (frames_.Release(out_)) output_.Write(out_);
  output_.LeaveRawMode();
}

}  // namespace kc
