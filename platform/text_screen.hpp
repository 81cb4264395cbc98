#pragma once
// The PC's text video memory: a grid of character cells and the hardware cursor. It knows
// nothing of terminals; a renderer shows it on one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kc {

inline constexpr uint8_t kNormalAttribute = 0x07;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = kNormalAttribute;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape : uint8_t { kUnderline, kBlock };

class TextScreen {
 public:
  TextScreen(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Rows and columns count from 1; cells outside the grid are ignored.
  Cell At(int row, int col) const;
  void Put(int row, int col, uint8_t ch, uint8_t attr = kNormalAttribute);
  // A run of cells on one row from `col` on, cut at the right edge.
  void PutText(int row, int col, std::string_view text, uint8_t attr = kNormalAttribute);
  // Moves rows top+1..bottom up by one; row bottom becomes blank.
  void ScrollUp(int top, int bottom);
  void BlankRows(int top, int bottom);
  // The row's characters, for tests and diagnostics.
  std::string RowText(int row) const;
  // All cells, row by row.
  const std::vector<Cell>& cells() const { return cells_; }

  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }
  bool cursor_visible() const { return cursor_visible_; }
  CursorShape cursor_shape() const { return cursor_shape_; }
  void SetCursor(int row, int col);
  void SetCursorVisible(bool visible);
  void SetCursorShape(CursorShape shape);

  // Bumped on every change, so a renderer can skip an unchanged screen cheaply.
  uint64_t version() const { return version_; }

 private:
  bool Inside(int row, int col) const {
    return row >= 1 && row <= height_ && col >= 1 && col <= width_;
  }
  Cell* RowCells(int row) { return cells_.data() + static_cast<size_t>(row - 1) * width_; }

  int width_;
  int height_;
  std::vector<Cell> cells_;
  int cursor_row_ = 1;
  int cursor_col_ = 1;
  bool cursor_visible_ = false;
  CursorShape cursor_shape_ = CursorShape::kUnderline;
  uint64_t version_ = 0;
};

}  // namespace kc
