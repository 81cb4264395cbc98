#pragma once
// The line editor's echo on the screen: the edit line from where the prompt left the print
// position, wrapping at column W and scrolling like all output, and the cursor at its index.

#include <cstddef>
#include <cstdint>
#include <string>

#include "services/console/console.hpp"
#include "services/input/line_editor.hpp"

namespace kc {

class LineEcho {
 public:
  // The line starts at the console's print position. Off: nothing is drawn and the cursor is
  // neither shown nor moved.
  LineEcho(Console& console, bool on);

  // Draws what changed since the last call: the line from its first changed byte to its end,
  // blanks over the cells a shorter line no longer covers, then the cursor.
  void Draw(const LineState& state);
  void ShowCursor(bool insert);
  void HideCursor();

 private:
  int StartRow() const;
  Position CellOf(size_t offset) const;
  Position WritePositionOf(size_t offset) const;
  void WriteFrom(size_t index, const std::string& bytes);
  void PlaceCursor(const LineState& state);

  Console& console_;
  bool on_;
  Position start_;
  uint64_t start_scrolls_;
  std::string drawn_;
};

}  // namespace kc
