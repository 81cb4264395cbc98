#include "services/console/console.hpp"

#include <algorithm>
#include <charconv>

#include "services/console/number_text.hpp"
#include "services/errors/run_error.hpp"

namespace kc {
namespace {

constexpr int kMaxArgument = 255;
constexpr int kKeyFieldWidth = 8;

}  // namespace

Console::Console(Display& display, StdHandles& std_handles)
    : display_(display),
      screen_(display.screen()),
      std_(std_handles),
      width_(display.screen().width()),
      height_(display.screen().height()) {
  SetPlaceBounds();
}

void Console::Start() {
  output_redirected_ = !std_.OutputIsConsole();
  input_redirected_ = !std_.InputIsConsole();
  TextScreen& s = screen();
  width_ = s.width();
  height_ = s.height();
  SetPlaceBounds();
  start_shape_ = s.cursor_shape();
  pos_ = {std::clamp(s.cursor_row(), 1, height_), std::clamp(s.cursor_col(), 1, width_)};
  if (pos_.row == height_) {
    pos_.row = height_ - 1;
    ScrollWindow();
  }
}

void Console::ClearScreen() {
  screen_used_ = true;
  screen().BlankRows(1, height_ - 1);
  if (key_row_on_) {
    DrawKeyRow();
  } else {
    screen().BlankRows(height_, height_);
  }
  pos_ = {1, 1};
  display_.Refresh(false);
}

void Console::PlaceCursor(int row, int col) {
  screen_used_ = true;
  if (row < 1 || row > last_place_.row || col < 1 || col > last_place_.col) {
    Raise(err::kIllegalFunctionCall);
  }
  pos_ = {row, col};
}

// Worked out when the geometry or the key row changes, not for each cursor placed.
void Console::SetPlaceBounds() {
  last_place_ = {std::min(key_row_on_ ? height_ - 1 : height_, kMaxArgument),
                 std::min(width_, kMaxArgument)};
}

void Console::PrintText(std::string_view text, Ending ending) {
  PrintItem(text, ending);
}

void Console::PrintSingle(float value, Ending ending) {
  PrintItem(PrintedSingle(value).view(), ending);
}

void Console::PrintItem(std::string_view text, Ending ending) {
  screen_used_ = true;
  if (output_redirected_) {
    RedirectedItem(text, ending);
  } else {
    ScreenItem(text, ending);
  }
  // The display follows at the end of each statement, as a statement's last item carries the
  // line end (or a line input, which waits and so brings the display up to date, follows).
  if (ending == Ending::kLineEnd) display_.Refresh(false);
}

// An item that does not fit in the rest of the line begins a new one, as on the screen.
void Console::RedirectedItem(std::string_view text, Ending ending) {
  const auto length = static_cast<int64_t>(text.size());
  if (length > width_ - redirected_col_ + 1 && redirected_col_ != 1) ConsoleLineEnd();
  if (ending == Ending::kLineEnd) {
    redirected_col_ = 1;
    std_.WriteOutput(text);
    std_.WriteOutput("\r\n");
  } else {
    redirected_col_ += length;
    std_.WriteOutput(text);
  }
}

void Console::ScreenItem(std::string_view text, Ending ending) {
  if (pos_.col != 1 && static_cast<int64_t>(text.size()) > width_ - pos_.col + 1) {
    ScreenLineEnd();
  }
  ScreenText(text);
  if (ending == Ending::kLineEnd) ScreenLineEnd();
}

void Console::ConsoleWrite(uint8_t ch) {
  screen_used_ = true;
  if (!output_redirected_) {
    ScreenWrite(ch);
    return;
  }
  const char byte = static_cast<char>(ch);
  std_.WriteOutput(std::string_view(&byte, 1));
  ++redirected_col_;
}

void Console::ConsoleLineEnd() {
  screen_used_ = true;
  if (!output_redirected_) {
    ScreenLineEnd();
    return;
  }
  std_.WriteOutput("\r\n");
  redirected_col_ = 1;
}

void Console::DosWrite(std::string_view bytes) {
  if (output_redirected_) {
    std_.WriteOutput(bytes);
    std_.FlushOutput();
    return;
  }
  for (char c : bytes) Teletype(static_cast<uint8_t>(c));
  display_.Refresh(true);
}

void Console::Bell() {
  if (output_redirected_) {
    std_.WriteOutput("\a");
  } else {
    display_.Bell();
  }
}

void Console::End() {
  if (key_row_on_) SetKeyRow(false);
  TextScreen& s = screen();
  s.SetCursor(pos_.row, std::min(pos_.col, width_));
  s.SetCursorShape(start_shape_);
  s.SetCursorVisible(true);
  std_.FlushOutput();
  display_.Restore();
}

void Console::SetPosition(Position pos) {
  pos_ = pos;
}

void Console::ScreenWrite(uint8_t ch) {
  screen_used_ = true;
  if (pos_.col > width_) NextRow();
  screen().Put(pos_.row, pos_.col, ch);
  ++pos_.col;
}

// The same cells as writing the bytes one by one, a row's worth at a time.
void Console::ScreenText(std::string_view text) {
  while (!text.empty()) {
    if (pos_.col > width_) NextRow();
    const auto room = static_cast<size_t>(width_ - pos_.col + 1);
    const std::string_view part = text.substr(0, room);
    screen().PutText(pos_.row, pos_.col, part);
    pos_.col += static_cast<int>(part.size());
    text.remove_prefix(part.size());
  }
}

void Console::ScreenLineEnd() {
  screen_used_ = true;
  NextRow();
}

void Console::NextRow() {
  pos_.col = 1;
  LineFeed();
}

// One row down in the same column; at the bottom of the text window, or below it on the key
// row, the window scrolls and the row is the window's last.
void Console::LineFeed() {
  if (pos_.row >= height_ - 1) {
    ScrollWindow();
    pos_.row = height_ - 1;
  } else {
    ++pos_.row;
  }
}

void Console::ScrollWindow() {
  screen().ScrollUp(1, height_ - 1);
  ++scroll_count_;
}

// As the BIOS teletype writes: the cursor moves on to the next row as soon as a row is full.
void Console::Teletype(uint8_t ch) {
  switch (ch) {
    case '\r':
      pos_.col = 1;
      return;
    case '\n':
      LineFeed();
      return;
    case '\a':
      display_.Bell();
      return;
    default:
      ScreenWrite(ch);
      if (pos_.col > width_) NextRow();
  }
}

void Console::ShowCursor(CursorShape shape) {
  TextScreen& s = screen();
  s.SetCursor(pos_.row, std::min(pos_.col, width_));
  s.SetCursorShape(shape);
  s.SetCursorVisible(true);
}

void Console::HideCursor() {
  screen().SetCursorVisible(false);
}

void Console::SetKeyRow(bool on) {
  key_row_on_ = on;
  SetPlaceBounds();
  if (on) {
    DrawKeyRow();
  } else {
    screen().BlankRows(height_, height_);
  }
}

// The function-key row: one field of eight columns per key, holding only the key's number, as
// no key has a text.
void Console::DrawKeyRow() {
  screen().BlankRows(height_, height_);
  for (int key = 1; key <= width_ / kKeyFieldWidth; ++key) {
    char digits[4];
    const auto end = std::to_chars(digits, digits + sizeof digits, key).ptr;
    screen().PutText(height_, (key - 1) * kKeyFieldWidth + 1,
                     std::string_view(digits, static_cast<size_t>(end - digits)));
  }
}

void Console::Flush() {
  display_.Refresh(true);
  std_.FlushOutput();
}

}  // namespace kc
