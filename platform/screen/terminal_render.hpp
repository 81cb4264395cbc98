#pragma once
// The bytes that bring a terminal up to date with the text screen. Pure: what the terminal was
// last sent goes in, the escape sequences and glyphs come out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_screen.hpp"

namespace kc {

// Auto-wrap is off while the program owns the terminal, so that a character in the last column
// moves nothing; it is on again when the terminal is given back.
inline constexpr std::string_view kAutoWrapOff = "\x1b[?7l";
inline constexpr std::string_view kAutoWrapOn = "\x1b[?7h";
// After a crash: the cursor shown with the terminal's default shape, auto-wrap on.
inline constexpr std::string_view kEmergencyReset = "\x1b[?25h\x1b[0 q\x1b[?7h";

// How each byte of the code page is drawn: UTF-8 of its glyph, or a plain ASCII stand-in.
class Glyphs {
 public:
  explicit Glyphs(bool utf8);
  std::string_view Of(uint8_t byte) const { return {bytes_[byte].data, bytes_[byte].size}; }

 private:
  struct Glyph {
    char data[4];
    uint8_t size;
  };
  Glyph bytes_[256];
};

// What the terminal shows, as far as the program has told it.
struct TerminalFrame {
  bool known = false;  // nothing sent yet: the terminal's content is not known
  int width = 0;
  int height = 0;
  std::vector<Cell> cells;
  uint8_t attr = kNormalAttribute;  // the colours last selected
  bool cursor_visible = true;
  int cursor_row = 0;
  int cursor_col = 0;
  std::optional<CursorShape> shape;  // the shape last selected, if any
};

// The part of the screen the terminal can show (it may be smaller than the screen).
struct Viewport {
  int columns;
  int rows;
};

// Appends to `out` what turns `sent` into `screen`, and updates `sent`. The first frame clears
// the terminal and sends every cell that is not blank; later frames send the changed cells only,
// each run of them after an explicit cursor position. The cursor is hidden while cells are
// written and shown afterwards when the screen's cursor is visible.
void RenderFrame(const TextScreen& screen, const Glyphs& glyphs, Viewport viewport,
                 TerminalFrame& sent, std::string& out);

// Appends what leaves the terminal to its owner: the cursor shown at the screen's cursor
// position with the terminal's default shape.
void RenderRelease(const TextScreen& screen, Viewport viewport, TerminalFrame& sent,
                   std::string& out);

}  // namespace kc
