/*
 * Keeps a grid of cells and a cursor in memory, with a version number that tells a renderer
 * whether to look again. The cell and cursor setters leave the version alone when the new value
 * equals the old, so rewriting the same content causes no frame. Scrolling and blanking count as
 * changes whenever their clipped range of rows is not empty.
 */
#include "platform/text_screen.hpp"

#include <algorithm>

namespace kc {

TextScreen::TextScreen(int width, int height)
    : width_(width), height_(height), cells_(static_cast<size_t>(width) * height) {}

Cell TextScreen::At(int row, int col) const {
  if (!Inside(row, col)) return Cell{};
  return cells_[static_cast<size_t>(row - 1) * width_ + (col - 1)];
}

void TextScreen::Put(int row, int col, uint8_t ch, uint8_t attr) {
  if (!Inside(row, col)) return;
  Cell& cell = RowCells(row)[col - 1];
  const Cell next{ch, attr};
  if (cell == next) return;
  cell = next;
  ++version_;
}

void TextScreen::PutText(int row, int col, std::string_view text, uint8_t attr) {
  // Cells off the screen are dropped, as Put drops them, though the console never asks for any.
  if (row < 1 || row > height_ || col > width_) return;
  if (col < 1) {
    // Text that starts left of the screen loses its hidden part: "ABCD" at column -1 skips two
    // characters and shows "CD" from column 1.
    const size_t skip = static_cast<size_t>(1 - col);
    if (skip >= text.size()) return;
    text.remove_prefix(skip);
    col = 1;
  }
  const size_t room = static_cast<size_t>(width_ - col + 1);
  if (text.size() > room) text = text.substr(0, room);
  Cell* cells = RowCells(row) + (col - 1);
  const size_t n = text.size();
  // Progress lines mostly rewrite what is there: find the first cell that differs.
  size_t i = 0;
  while (i < n && cells[i].ch == static_cast<uint8_t>(text[i]) && cells[i].attr == attr) ++i;
  if (i == n) return;
  for (; i < n; ++i) cells[i] = Cell{static_cast<uint8_t>(text[i]), attr};
  ++version_;
}

void TextScreen::ScrollUp(int top, int bottom) {
  top = std::max(top, 1);
  bottom = std::min(bottom, height_);
  if (top > bottom) return;
  // The ranges overlap, which std::copy allows as the target starts before the source. For rows 2
  // to 4, rows 3 and 4 move to 2 and 3, then row 4 is blanked; a single row copies nothing.
  std::copy(RowCells(top + 1), RowCells(bottom + 1), RowCells(top));
  std::fill(RowCells(bottom), RowCells(bottom + 1), Cell{});
  ++version_;
}

void TextScreen::BlankRows(int top, int bottom) {
  top = std::max(top, 1);
  bottom = std::min(bottom, height_);
  if (top > bottom) return;
  std::fill(RowCells(top), RowCells(bottom + 1), Cell{});
  ++version_;
}

std::string TextScreen::RowText(int row) const {
  std::string text;
  for (int col = 1; col <= width_; ++col) text.push_back(static_cast<char>(At(row, col).ch));
  return text;
}

void TextScreen::SetCursor(int row, int col) {
  if (row == cursor_row_ && col == cursor_col_) return;
  // The position is stored as given, even outside the grid; a renderer has to clamp it.
  cursor_row_ = row;
  cursor_col_ = col;
  ++version_;
}

void TextScreen::SetCursorVisible(bool visible) {
  if (visible == cursor_visible_) return;
  cursor_visible_ = visible;
  ++version_;
}

void TextScreen::SetCursorShape(CursorShape shape) {
  if (shape == cursor_shape_) return;
  cursor_shape_ = shape;
  ++version_;
}

}  // namespace kc
