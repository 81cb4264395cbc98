#include "services/input/line_echo.hpp"

#include <algorithm>

namespace kc {

LineEcho::LineEcho(Console& console, bool on)
    : console_(console),
      on_(on),
      start_(console.position()),
      start_scrolls_(console.scroll_count()) {}

// The row the line starts on now: scrolling has moved it up since the line began.
int LineEcho::StartRow() const {
  return start_.row - static_cast<int>(console_.scroll_count() - start_scrolls_);
}

// Offsets count cells from column 1 of the start row; the line's first byte is at start_.col - 1
// (column W + 1 when the prompt ended exactly at column W).
Position LineEcho::CellOf(size_t offset) const {
  int width = console_.width();
  return {StartRow() + static_cast<int>(offset / width), static_cast<int>(offset % width) + 1};
}

// The print position from which one written byte lands in the cell: for the first cell of a row,
// the pending wrap after the row above, so that writing it wraps (and scrolls at the bottom).
Position LineEcho::WritePositionOf(size_t offset) const {
  int width = console_.width();
  if (offset > 0 && offset % width == 0) {
    return {StartRow() + static_cast<int>(offset / width) - 1, width + 1};
  }
  return CellOf(offset);
}

void LineEcho::WriteFrom(size_t index, const std::string& bytes) {
  console_.SetPosition(WritePositionOf(start_.col - 1 + index));
  for (char c : bytes) console_.ScreenWrite(static_cast<uint8_t>(c));
}

// A cursor after the last cell of a row stands on column 1 of the next row: the byte under it
// (a blank at the end of the line) is written again so that the output wraps there.
void LineEcho::PlaceCursor(const LineState& state) {
  size_t offset = start_.col - 1 + state.cursor;
  if (offset > 0 && offset % console_.width() == 0) {
    console_.SetPosition(WritePositionOf(offset));
    console_.ScreenWrite(state.cursor < state.line.size() ? state.line[state.cursor] : ' ');
  }
  console_.SetPosition(CellOf(offset));
}

void LineEcho::Draw(const LineState& state) {
  if (!on_) return;
  const std::string& line = state.line;
  size_t first =
      std::mismatch(line.begin(), line.end(), drawn_.begin(), drawn_.end()).first - line.begin();
  if (first < line.size()) WriteFrom(first, line.substr(first));
  if (line.size() < drawn_.size()) {
    WriteFrom(line.size(), std::string(drawn_.size() - line.size(), ' '));
  }
  drawn_ = line;
  PlaceCursor(state);
}

void LineEcho::ShowCursor(bool insert) {
  if (on_) console_.ShowCursor(insert ? CursorShape::kBlock : CursorShape::kUnderline);
}

void LineEcho::HideCursor() {
  if (on_) console_.HideCursor();
}

}  // namespace kc
