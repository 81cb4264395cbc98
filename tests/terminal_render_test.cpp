/*
 * Checks the exact escape sequences that bring a terminal from the frame last sent to the current
 * TextScreen. Frame renders into a new string and lets sent_ carry over, so a call returns only
 * what changed since the one before; several tests call it once to get the first full frame out of
 * the way. Positions are row then column, counted from 1.
 */
#include "platform/screen/terminal_render.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kc {
namespace {

constexpr Viewport kWhole{80, 25};

class Render : public testing::Test {
 protected:
  std::string Frame(Viewport viewport = kWhole) {
    std::string out;
    RenderFrame(screen_, glyphs_, viewport, sent_, out);
    return out;
  }

  TextScreen screen_{80, 25};
  Glyphs glyphs_{true};
  TerminalFrame sent_;
};

TEST_F(Render, FirstFrameClearsAndSendsTheCellsThatAreNotBlank) {
  screen_.Put(2, 3, 'A');
  screen_.Put(25, 80, 'Z');
  EXPECT_EQ(Frame(), "\x1b[?25l\x1b[0m\x1b[2J\x1b[2;3HA\x1b[25;80HZ");
  EXPECT_EQ(Frame(), "");
}

TEST_F(Render, OnlyChangedCellsEachRunPositioned) {
  screen_.PutText(12, 1, "QSO in lettura: 9 ");
  Frame();
  screen_.PutText(12, 1, "QSO in lettura: 10 ");
  // The 9 stood in column 17, so only 17 and 18 differ; column 19 was blank already.
  EXPECT_EQ(Frame(), "\x1b[12;17H10");
  screen_.Put(5, 10, 'B');
  screen_.Put(5, 11, 'C');
  screen_.Put(5, 13, 'D');
  screen_.Put(7, 1, 'E');
  // B and C are neighbours and share one position; column 12 is unchanged, so D needs its own.
  EXPECT_EQ(Frame(), "\x1b[5;10HBC\x1b[5;13HD\x1b[7;1HE");
  screen_.BlankRows(5, 5);
  EXPECT_EQ(Frame(), "\x1b[5;10H  \x1b[5;13H ");
}

TEST_F(Render, ScrollResendsTheRowsThatMoved) {
  screen_.PutText(1, 1, "one");
  screen_.PutText(2, 1, "two");
  Frame();
  screen_.ScrollUp(1, 24);
  // Row 2 is now empty, and the three blanks wipe out the old "two".
  EXPECT_EQ(Frame(), "\x1b[1;1Htwo\x1b[2;1H   ");
}

struct GlyphCase {
  uint8_t byte;
  const char* utf8;
  const char* ascii;
};

TEST(Glyphs, CodePageGlyphsAsUtf8OrAscii) {
  constexpr GlyphCase kCases[] = {
      {0, " ", " "},        {1, "\u263A", "?"},   {'A', "A", "A"},      {127, "\u2302", "?"},
      {133, "\u00E0", "a"}, {219, "\u2588", "#"}, {255, "\u00A0", " "},
  };
  const Glyphs utf8(true);
  const Glyphs ascii(false);
  for (const GlyphCase& c : kCases) {
    // As an int, since a uint8_t would print as a character.
    EXPECT_EQ(utf8.Of(c.byte), c.utf8) << int{c.byte};
    EXPECT_EQ(ascii.Of(c.byte), c.ascii) << int{c.byte};
  }
}

TEST_F(Render, GlyphsOnTheWire) {
  Frame();
  screen_.PutText(4, 6, "\x01\x85\xDB");
  EXPECT_EQ(Frame(), "\x1b[4;6H\u263A\u00E0\u2588");
  Glyphs ascii(false);
  // With nothing recorded as sent, this is a first frame again: it clears and sends the whole
  // screen.
  TerminalFrame fresh;
  std::string out;
  RenderFrame(screen_, ascii, kWhole, fresh, out);
  EXPECT_EQ(out, "\x1b[?25l\x1b[0m\x1b[2J\x1b[4;6H?a#");
}

TEST_F(Render, CursorShownHiddenAndShaped) {
  Frame();
  screen_.SetCursor(3, 4);
  screen_.SetCursorVisible(true);
  EXPECT_EQ(Frame(), "\x1b[3;4H\x1b[3 q\x1b[?25h");
  EXPECT_EQ(Frame(), "");
  screen_.SetCursorShape(CursorShape::kBlock);
  EXPECT_EQ(Frame(), "\x1b[1 q");
  // Cells are written with the cursor hidden, and the cursor put back afterwards.
  screen_.Put(3, 4, 'x');
  EXPECT_EQ(Frame(), "\x1b[?25l\x1b[3;4Hx\x1b[3;4H\x1b[?25h");
  screen_.SetCursor(3, 5);
  EXPECT_EQ(Frame(), "\x1b[3;5H");
  screen_.SetCursorVisible(false);
  EXPECT_EQ(Frame(), "\x1b[?25l");
}

TEST_F(Render, PendingWrapShowsTheCursorInTheLastColumn) {
  Frame();
  // Column 81 of 80 is where the cursor stands once the last column is filled but the line has not
  // wrapped.
  screen_.SetCursor(7, 81);
  screen_.SetCursorVisible(true);
  EXPECT_EQ(Frame(), "\x1b[7;80H\x1b[3 q\x1b[?25h");
}

TEST_F(Render, SmallerTerminalGetsTheTopLeftPart) {
  screen_.Put(1, 1, 'a');
  screen_.Put(1, 70, 'b');
  screen_.Put(24, 1, 'c');
  // Column 70 and row 24 lie outside 60 by 20.
  EXPECT_EQ(Frame(Viewport{60, 20}), "\x1b[?25l\x1b[0m\x1b[2J\x1b[1;1Ha");
}

TEST_F(Render, OtherAttributesSelectColours) {
  Frame();
  screen_.Put(1, 1, 'a', 0x1F);
  screen_.Put(1, 2, 'b');
  // The attribute's 1 is the blue background 44, its F the white 37 made bright by 1. The b needs
  // no new position, but the colours are reset before it.
  EXPECT_EQ(Frame(), "\x1b[1;1H\x1b[0;37;44;1ma\x1b[0mb");
}

TEST_F(Render, ReleaseShowsTheCursorWithTheDefaultShape) {
  Frame();
  screen_.SetCursor(13, 1);
  std::string out;
  RenderRelease(screen_, kWhole, sent_, out);
  EXPECT_EQ(out, "\x1b[13;1H\x1b[0 q\x1b[?25h");
  // Already shown there: only the shape.
  screen_.SetCursorVisible(true);
  Frame();
  out.clear();
  RenderRelease(screen_, kWhole, sent_, out);
  EXPECT_EQ(out, "\x1b[0 q");
}

}  // namespace
}  // namespace kc
