/*
 * Turns the difference between a text screen and a record of what the terminal was last sent into
 * escape sequences and glyph bytes. RenderFrame starts from a cleared terminal when the record is
 * unknown or of another size, then sends the differing cells, then settles the cursor. The record
 * is updated along with the bytes appended, so the caller must deliver them in order, or later
 * differences are taken against a picture the terminal does not show. RenderRelease reads the same
 * record and belongs after a last RenderFrame.
 */
#include "platform/screen/terminal_render.hpp"

#include <algorithm>
#include <charconv>

#include "platform/code_page.hpp"

namespace kc {
namespace {

constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kClearScreen = "\x1b[2J";
constexpr std::string_view kDefaultShape = "\x1b[0 q";

// DECSCUSR: blinking, as the PC's cursor blinks.
std::string_view ShapeSequence(CursorShape shape) {
  return shape == CursorShape::kBlock ? "\x1b[1 q" : "\x1b[3 q";
}

// PC colour numbers (blue, green, cyan, red...) to the terminal's (red, green, yellow, blue...).
constexpr char kAnsiColour[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

void AppendNumber(std::string& out, int value) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void AppendPosition(std::string& out, int row, int col) {
  out += "\x1b[";
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, col);
  out += 'H';
}

void AppendAttribute(std::string& out, uint8_t attr) {
  if (attr == kNormalAttribute) {
    out += "\x1b[0m";
    return;
  }
  // The leading 0 clears bold and blink left by the previous attribute, so only bits that are set
  // need adding. Attribute 0x1E has foreground 6, mapped to 3, background 1, mapped to 4, and bit
  // 3 set for bold, which gives ESC[0;33;44;1m.
  out += "\x1b[0;3";
  out += kAnsiColour[attr & 7];
  out += ";4";
  out += kAnsiColour[(attr >> 4) & 7];
  if (attr & 0x08) out += ";1";
  if (attr & 0x80) out += ";5";
  out += 'm';
}

void StartFrame(const TextScreen& screen, TerminalFrame& sent, std::string& out) {
  out += kHideCursor;
  // Colours are reset before the clear because many terminals erase with the background selected
  // at that moment.
  out += "\x1b[0m";
  out += kClearScreen;
  sent.known = true;
  sent.width = screen.width();
  sent.height = screen.height();
  // The cleared terminal is recorded as blank cells, so RenderCells skips blanks by its ordinary
  // comparison.
  sent.cells.assign(static_cast<size_t>(sent.width) * sent.height, Cell{});
  sent.attr = kNormalAttribute;
  sent.cursor_visible = false;
}

// The changed cells; true when any was sent.
bool RenderCells(const TextScreen& screen, const Glyphs& glyphs, Viewport viewport,
                 TerminalFrame& sent, std::string& out) {
  const int width = screen.width();
  const int rows = std::min(screen.height(), viewport.rows);
  const int cols = std::min(width, viewport.columns);
  const std::vector<Cell>& cells = screen.cells();
  bool any = false;
  for (int row = 1; row <= rows; ++row) {
    const size_t base = static_cast<size_t>(row - 1) * width;
    if (std::equal(cells.begin() + base, cells.begin() + base + cols, sent.cells.begin() + base)) {
      continue;
    }
    bool in_run = false;
    for (int col = 1; col <= cols; ++col) {
      const Cell& cell = cells[base + col - 1];
      Cell& old = sent.cells[base + col - 1];
      if (cell == old) {
        in_run = false;
        continue;
      }
      if (!any && sent.cursor_visible) {
        out += kHideCursor;
        sent.cursor_visible = false;
      }
      any = true;
      // A glyph moves the terminal's cursor on by itself, so a run needs one position: changes in
      // columns 5, 6 and 9 send positions for 5 and 9 only.
      if (!in_run) AppendPosition(out, row, col);
      in_run = true;
      if (cell.attr != sent.attr) {
        AppendAttribute(out, cell.attr);
        sent.attr = cell.attr;
      }
      out += glyphs.Of(cell.ch);
      old = cell;
    }
  }
  return any;
}

// The screen's cursor within what the terminal shows; the pending wrap shows in the last column.
void CursorPlace(const TextScreen& screen, Viewport viewport, int& row, int& col) {
  // On a fully shown screen of 80 columns, a cursor at column 81 is placed at 80. The viewport
  // must be at least 1 by 1, since std::clamp needs a low bound no higher than the high one.
  row = std::clamp(screen.cursor_row(), 1, std::min(screen.height(), viewport.rows));
  col = std::clamp(screen.cursor_col(), 1, std::min(screen.width(), viewport.columns));
}

void RenderCursor(const TextScreen& screen, Viewport viewport, bool cells_sent, TerminalFrame& sent,
                  std::string& out) {
  if (!screen.cursor_visible()) {
    if (sent.cursor_visible) out += kHideCursor;
    sent.cursor_visible = false;
    return;
  }
  int row;
  int col;
  CursorPlace(screen, viewport, row, col);
  // Writing cells moved the terminal's cursor, so its place is sent again even when the screen's
  // own cursor stayed put.
  if (cells_sent || !sent.cursor_visible || row != sent.cursor_row || col != sent.cursor_col) {
    AppendPosition(out, row, col);
  }
  if (sent.shape != screen.cursor_shape()) out += ShapeSequence(screen.cursor_shape());
  if (!sent.cursor_visible) out += kShowCursor;
  sent.cursor_visible = true;
  sent.cursor_row = row;
  sent.cursor_col = col;
  sent.shape = screen.cursor_shape();
}

}  // namespace

Glyphs::Glyphs(bool utf8) {
  for (int b = 0; b < 256; ++b) {
    Glyph& g = bytes_[b];
    const auto byte = static_cast<uint8_t>(b);
    if (utf8) {
      g.size = static_cast<uint8_t>(EncodeUtf8(UnicodeOfCp437(byte), g.data));
    } else {
      g.data[0] = AsciiOfCp437(byte);
      g.size = 1;
    }
  }
}

void RenderFrame(const TextScreen& screen, const Glyphs& glyphs, Viewport viewport,
                 TerminalFrame& sent, std::string& out) {
  // RenderCells uses one index for both grids, so a record of another size must be rebuilt first.
  if (!sent.known || sent.width != screen.width() || sent.height != screen.height()) {
    StartFrame(screen, sent, out);
  }
  const bool cells_sent = RenderCells(screen, glyphs, viewport, sent, out);
  RenderCursor(screen, viewport, cells_sent, sent, out);
}

void RenderRelease(const TextScreen& screen, Viewport viewport, TerminalFrame& sent,
                   std::string& out) {
  int row;
  int col;
  CursorPlace(screen, viewport, row, col);
  const bool in_place = sent.cursor_visible && row == sent.cursor_row && col == sent.cursor_col;
  if (!in_place) AppendPosition(out, row, col);
  out += kDefaultShape;
  if (!sent.cursor_visible) out += kShowCursor;
  sent.cursor_visible = true;
  sent.cursor_row = row;
  sent.cursor_col = col;
  // With no shape on record, a later RenderCursor selects the screen's shape again.
  sent.shape.reset();
}

}  // namespace kc
