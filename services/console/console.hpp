#pragma once
// Console output as the PC text screen behaves: the print position, wrapping, scrolling inside
// the text window, the key row, and redirected standard output.

#include <cstdint>
#include <string_view>

#include "platform/display.hpp"
#include "platform/std_handles.hpp"
#include "services/service_types.hpp"

namespace kc {

struct Position {
  int row = 1;
  int col = 1;  // may be width + 1: the pending wrap
  bool operator==(const Position&) const = default;
};

class Console {
 public:
  Console(Display& display, StdHandles& std_handles);

  // ConsoleStart: the output destination and input source, the geometry, the print position.
  void Start();
  bool output_redirected() const { return output_redirected_; }
  bool input_redirected() const { return input_redirected_; }
  bool screen_used() const { return screen_used_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The operations of print statements to the console.
  void ClearScreen();
  void PlaceCursor(int row, int col);  // raises 5 outside the bounds
  void PrintText(std::string_view text, Ending ending);
  void PrintSingle(float value, Ending ending);

  // One character, or one line end, to the output destination. They do not bring the display up
  // to date: whoever waits afterwards calls Flush.
  void ConsoleWrite(uint8_t ch);
  void ConsoleLineEnd();
  // What DOS itself writes to the console (reports, key prompt, bell): on the screen as a
  // teletype at the print position (13 to column 1, 10 one row down, 7 the bell), or bytes to
  // standard output when that is redirected. Shown or written out at once.
  void DosWrite(std::string_view bytes);
  // The bell, wherever the console output goes.
  void Bell();
  // ConsoleEnd: key row off, cursor shown again at the print position, the display restored.
  void End();

  // What the line editor needs for its echo, which goes to the screen even when standard output
  // is redirected.
  Position position() const { return pos_; }
  void SetPosition(Position pos);  // no checks
  void ScreenWrite(uint8_t ch);    // one cell at the print position, wrapping and scrolling
  void ScreenLineEnd();
  // Rows scrolled so far by the text window; the editor uses the difference to follow its line.
  uint64_t scroll_count() const { return scroll_count_; }
  void ShowCursor(CursorShape shape);  // at the print position (column W at the pending wrap)
  void HideCursor();
  bool key_row_on() const { return key_row_on_; }
  void SetKeyRow(bool on);
  // The screen brought up to date now, redirected output written out: before waiting for a key.
  void Flush();

 private:
  TextScreen& screen() { return screen_; }
  void SetPlaceBounds();
  void PrintItem(std::string_view text, Ending ending);
  void RedirectedItem(std::string_view text, Ending ending);
  void ScreenItem(std::string_view text, Ending ending);
  void ScreenText(std::string_view text);
  void NextRow();
  void LineFeed();
  void ScrollWindow();
  void Teletype(uint8_t ch);
  void DrawKeyRow();

  Display& display_;
  TextScreen& screen_;  // the display's, the same object for the whole run
  StdHandles& std_;
  bool output_redirected_ = false;
  bool input_redirected_ = false;
  bool screen_used_ = false;
  bool key_row_on_ = false;
  int width_;
  int height_;
  CursorShape start_shape_ = CursorShape::kUnderline;
  Position pos_;
  Position last_place_;  // the last row and column PlaceCursor accepts
  int64_t redirected_col_ = 1;
  uint64_t scroll_count_ = 0;
};

}  // namespace kc
