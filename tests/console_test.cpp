/*
 * Drives Console against a fake display and fake standard handles and compares the screen rows,
 * the print position and the bytes sent to redirected output. The larger tests are tables: small
 * helpers build lists of operations, Apply replays them one by one on a console, and ExpectRows
 * checks the whole screen. The other tests call the console directly. In each test the geometry,
 * the screen contents and the redirection are set up first, then Start is called, and only then
 * come the operations, because Start reads that state.
 */
#include "services/console/console.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "services/errors/run_error.hpp"
#include "tests/support/fake_platform.hpp"

namespace kc {
namespace {

using TestDisplay = test::FakeDisplay;

// Standard handles that are the console unless a case says otherwise.
struct FakeStdHandles : test::FakeStdHandles {
  FakeStdHandles() { input_is_console = output_is_console = true; }
};

// One operation of a case.
struct Op {
  // kText and kSingle print whole items, which move to the next row when they do not fit in the
  // rest of the current one. kWrite sends single characters without that rule, and kDos passes its
  // bytes on as to a teletype.
  enum Kind { kClear, kText, kSingle, kPlace, kWrite, kLineEnd, kDos } kind;
  std::string text;
  // Read for kText and kSingle only; value belongs to kSingle, row and col to kPlace.
  Ending ending = Ending::kNone;
  float value = 0;
  int row = 0;
  int col = 0;
};

Op Clear() {
  return {Op::kClear, ""};
}
Op Text(std::string t) {
  return {Op::kText, std::move(t)};
}
Op Line(std::string t) {
  return {Op::kText, std::move(t), Ending::kLineEnd};
}
// Ends the line in every case, so in an operation list a number is the last item of its row.
Op Number(float v) {
  return {Op::kSingle, "", Ending::kLineEnd, v};
}
Op Place(int row, int col) {
  return {Op::kPlace, "", Ending::kNone, 0, row, col};
}
Op Write(std::string t) {
  return {Op::kWrite, std::move(t)};
}
Op LineEnd() {
  return {Op::kLineEnd, ""};
}
Op Dos(std::string t) {
  return {Op::kDos, std::move(t)};
}

void Apply(Console& console, const Op& op) {
  switch (op.kind) {
    case Op::kClear:
      console.ClearScreen();
      break;
    case Op::kText:
      console.PrintText(op.text, op.ending);
      break;
    case Op::kSingle:
      console.PrintSingle(op.value, op.ending);
      break;
    case Op::kPlace:
      console.PlaceCursor(op.row, op.col);
      break;
    case Op::kWrite:
      // One call for each character, so the text is never seen as an item and may be split between
      // two rows. The cast keeps bytes above 0x7F from being passed on as negative values.
      for (char c : op.text) console.ConsoleWrite(static_cast<uint8_t>(c));
      break;
    case Op::kLineEnd:
      console.ConsoleLineEnd();
      break;
    case Op::kDos:
      console.DosWrite(op.text);
      break;
  }
}

std::vector<Op> Join(std::vector<std::vector<Op>> parts) {
  std::vector<Op> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Rows 1 to `last` labelled r1, r2, ...
std::vector<Op> Labelled(int last) {
  // Labels are placed one by one and have no line end, so even a label on row 24 of 25 does not
  // scroll the window.
  std::vector<Op> ops{Clear()};
  for (int row = 1; row <= last; ++row) {
    ops.push_back(Place(row, 1));
    ops.push_back(Text("r" + std::to_string(row)));
  }
  return ops;
}

std::string Trimmed(std::string s) {
  // For a string of blanks only, find_last_not_of gives npos, and npos + 1 is 0, so everything is
  // erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Every row of the screen: the listed ones as given, all others blank.
void ExpectRows(const TextScreen& screen, const std::map<int, std::string>& rows) {
  // Walks the whole screen rather than the map, so text on a row nobody listed fails too. The
  // actual row is trimmed and the expected one is not, so expected rows must be given without
  // trailing blanks.
  for (int row = 1; row <= screen.height(); ++row) {
    const auto it = rows.find(row);
    EXPECT_EQ(Trimmed(screen.RowText(row)), it == rows.end() ? "" : it->second) << "row " << row;
  }
}

struct ScreenCase {
  const char* name;
  int width;
  int height;
  std::vector<Op> ops;
  std::map<int, std::string> rows;
  // The column can be width + 1, which means a full row whose wrap is still pending: {1, 81} on 80
  // columns.
  Position position;
};

std::vector<ScreenCase> ScreenCases() {
  const std::string full(80, 'x');
  std::map<int, std::string> scrolled;
  // The rows after Labelled(24) has scrolled once: row 1 holds r2, row 23 holds r24, and row 24 is
  // blank. scrolled_with adds what a case leaves on rows 24 and 25.
  for (int row = 1; row <= 23; ++row) scrolled[row] = "r" + std::to_string(row + 1);
  auto scrolled_with = [&](std::map<int, std::string> extra) {
    auto rows = scrolled;
    for (auto& [r, t] : extra) rows[r] = t;
    return rows;
  };
  std::map<int, std::string> wrapped;
  // For 85 characters put on row 24 under 23 labels. The first 80 fill the row, the wrap scrolls
  // it up to row 23, and the five left over stand on row 24, with r2 to r23 above.
  for (int row = 1; row <= 22; ++row) wrapped[row] = "r" + std::to_string(row + 1);
  wrapped[23] = full;
  wrapped[24] = "yyyyy";
  // An item fits when it ends on the last column at the latest. "abc" at column 78 of 80 takes 78
  // to 80 and leaves column 81 pending; at column 79 it moves whole to the next row. An item
  // longer than a row starts a new row unless it already stands at column 1, and then wraps. The
  // number 1 prints as three characters, a blank, the digit and a blank. The last row never
  // scrolls: a line end there scrolls the rows above and goes on in the row before it.
  return {
      {"ProgressLineAtRow12",
       80,
       25,
       {Clear(), Place(12, 1), Text("QSO in lettura:"), Number(1)},
       {{12, "QSO in lettura: 1"}},
       {13, 1}},
      {"LaterProgressLineCoversTheOld",
       80,
       25,
       {Clear(), Place(12, 1), Text("QSO in lettura:"), Number(9), Place(12, 1),
        Text("QSO in lettura:"), Number(10)},
       {{12, "QSO in lettura: 10"}},
       {13, 1}},
      {"TitleAndTwoEmptyLinesLeaveRow4",
       80,
       25,
       {Clear(), Line("KESTCONV"), Line(""), Line("")},
       {{1, "KESTCONV"}},
       {4, 1}},
      {"LineEndOnRowHMinus1ScrollsAndKeepsRowH",
       80,
       25,
       Join({Labelled(24), {Place(25, 1), Text("key row"), Place(24, 5), LineEnd()}}),
       scrolled_with({{25, "key row"}}),
       {24, 1}},
      {"LineEndOnRowHScrollsAndContinuesOnRowHMinus1",
       80,
       25,
       Join({Labelled(24), {Place(25, 1), Text("abc"), LineEnd(), Text("next")}}),
       scrolled_with({{24, "next"}, {25, "abc"}}),
       {24, 5}},
      {"WrapOnRowHMinus1Scrolls",
       80,
       25,
       Join({Labelled(23), {Place(24, 1), Text(full + "yyyyy")}}),
       wrapped,
       {24, 6}},
      {"ExactlyWCharactersThenLineEndLeavesNoEmptyRow",
       80,
       25,
       {Clear(), Line(full), Line("next")},
       {{1, full}, {2, "next"}},
       {3, 1}},
      {"ExactlyWCharactersLeaveThePendingWrap",
       80,
       25,
       {Clear(), Text(full)},
       {{1, full}},
       {1, 81}},
      {"PendingWrapThenCharacterWraps",
       80,
       25,
       {Clear(), Text(full), Write("y")},
       {{1, full}, {2, "y"}},
       {2, 2}},
      {"EmptyItemInPendingWrapOnlyEndsTheRow",
       80,
       25,
       {Clear(), Text(full), Line("")},
       {{1, full}},
       {2, 1}},
      {"EmptyItemWithLineEndIsAnEmptyLine",
       80,
       25,
       {Clear(), Line("a"), Line(""), Line("b")},
       {{1, "a"}, {3, "b"}},
       {4, 1}},
      {"ThreeCharactersAtColumnWMinus2Fit",
       80,
       25,
       {Clear(), Place(5, 78), Text("abc")},
       {{5, std::string(77, ' ') + "abc"}},
       {5, 81}},
      {"ThreeCharactersAtColumnWMinus1GoToTheNextRow",
       80,
       25,
       {Clear(), Place(5, 79), Text("abc")},
       {{6, "abc"}},
       {6, 4}},
      {"NumberOfThreeCharactersFitsAtColumnWMinus2",
       80,
       25,
       {Clear(), Place(5, 78), Number(1)},
       {{5, std::string(77, ' ') + " 1"}},
       {6, 1}},
      {"LongItemAtColumn1Wraps",
       80,
       25,
       {Clear(), Text(std::string(100, 'z'))},
       {{1, std::string(80, 'z')}, {2, std::string(20, 'z')}},
       {2, 21}},
      {"LongItemAfterColumn1StartsOnTheNextRow",
       80,
       25,
       {Clear(), Text("ab"), Text(std::string(100, 'z'))},
       {{1, "ab"}, {2, std::string(80, 'z')}, {3, std::string(20, 'z')}},
       {3, 21}},
      {"ItemsOfAStatementContinueOnTheRow",
       80,
       25,
       {Clear(), Text("a"), Text("b"), Number(-2.5f)},
       {{1, "ab-2.5"}},
       {2, 1}},
      {"ConsoleWriteIgnoresTheFitRule",
       80,
       25,
       {Clear(), Place(3, 79), Write("abc")},
       {{3, std::string(78, ' ') + "ab"}, {4, "c"}},
       {4, 2}},
      {"FortyColumns",
       40,
       25,
       {Clear(), Place(2, 38), Text("abc"), Text("d")},
       {{2, std::string(37, ' ') + "abc"}, {3, "d"}},
       {3, 2}},
      {"FiftyRowsScrollAtRow49",
       80,
       50,
       {Clear(), Line("top"), Place(50, 1), Text("bottom"), Place(49, 1), Text("last"), LineEnd()},
       {{48, "last"}, {50, "bottom"}},
       {49, 1}},
      {"DosTextAsATeletype",
       80,
       25,
       {Clear(), Place(12, 1), Text("QSO in lettura:"), Dos("\r\nMessaggio\r\n")},
       {{12, "QSO in lettura:"}, {13, "Messaggio"}},
       {14, 1}},
      {"DosLineEndInPendingWrap",
       80,
       25,
       {Clear(), Text(full), Dos("\r\nabc")},
       {{1, full}, {2, "abc"}},
       {2, 4}},
      {"DosTextWrapsAsSoonAsTheRowIsFull", 80, 25, {Clear(), Dos(full)}, {{1, full}}, {2, 1}},
  };
}

TEST(Console, ScreenCases) {
  for (const ScreenCase& c : ScreenCases()) {
    SCOPED_TRACE(c.name);
    TestDisplay display(c.width, c.height);
    FakeStdHandles std_handles;
    Console console(display, std_handles);
    console.Start();
    for (const Op& op : c.ops) Apply(console, op);
    ExpectRows(display.screen(), c.rows);
    EXPECT_EQ(console.position(), c.position);
    // With the output on the console, nothing may reach the standard output handle.
    EXPECT_EQ(std_handles.output, "");
  }
}

TEST(Console, ProgressLineCellsAndAttributes) {
  TestDisplay display(80, 25);
  FakeStdHandles std_handles;
  Console console(display, std_handles);
  console.Start();
  console.ClearScreen();
  console.PlaceCursor(12, 1);
  console.PrintText("QSO in lettura:", Ending::kNone);
  console.PrintSingle(1, Ending::kLineEnd);
  const TextScreen& s = display.screen();
  // Fifteen characters of text, three of the number and one cell nobody printed on make up the 19.
  EXPECT_EQ(s.RowText(12).substr(0, 19), "QSO in lettura: 1  ");
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(s.At(12, col).attr, kNormalAttribute);
  // Flush is not called here, so printing by itself must have asked the display for a refresh.
  EXPECT_GT(display.lazy_refreshes, 0);
}

struct PlaceCase {
  int row;
  int col;
  // Whether the key row is on when the cursor is placed. It takes row 25 out of reach: {25, 1} is
  // accepted without it and refused with it, while {24, 80} stays good.
  bool key_row;
  bool accepted;
};

TEST(Console, PlaceCursorBounds) {
  constexpr PlaceCase kCases[] = {
      {12, 1, false, true},  {25, 1, false, true},   {25, 1, true, false},   {24, 80, true, true},
      {0, 1, false, false},  {1, 0, false, false},   {1, 81, false, false},  {26, 1, false, false},
      {-1, 1, false, false}, {256, 1, false, false}, {1, 256, false, false},
  };
  for (const PlaceCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " key row " << c.key_row);
    TestDisplay display(80, 25);
    FakeStdHandles std_handles;
    Console console(display, std_handles);
    console.Start();
    console.ClearScreen();
    // Leaves the position at row 1, column 3, which a refused placement must not change.
    console.PrintText("ab", Ending::kNone);
    // Shown and then, for the cases without it, taken away again: the bounds follow both.
    console.SetKeyRow(true);
    console.SetKeyRow(c.key_row);
    if (c.accepted) {
      console.PlaceCursor(c.row, c.col);
      // The extra parentheses keep the comma inside the braces from splitting the macro's
      // arguments.
      EXPECT_EQ(console.position(), (Position{c.row, c.col}));
    } else {
      // ADD_FAILURE records the missing error and goes on, so the position below is still checked.
      try {
        console.PlaceCursor(c.row, c.col);
        ADD_FAILURE() << "accepted";
      } catch (const RunError& e) {
        EXPECT_EQ(e.number, err::kIllegalFunctionCall);
      }
      EXPECT_EQ(console.position(), (Position{1, 3}));
    }
  }
}

TEST(Console, KeyRowIsDrawnKeptByClearScreenAndBlankedAtTheEnd) {
  TestDisplay display(80, 25);
  FakeStdHandles std_handles;
  Console console(display, std_handles);
  console.Start();
  console.ClearScreen();
  console.SetKeyRow(true);
  // Labels stand eight columns apart: 1 at column 1, 2 at column 9, and 10 at column 73.
  const std::string keys =
      "1       2       3       4       5       6       7       8       9"
      "       10";
  EXPECT_EQ(Trimmed(display.screen().RowText(25)), keys);
  console.ClearScreen();
  EXPECT_EQ(Trimmed(display.screen().RowText(25)), keys);
  // These 23 lines bring the position from row 1 to row 24 without a scroll. The line after them
  // ends on row 24 and scrolls, and the key row below has to stay where it is.
  for (int row = 1; row <= 23; ++row) console.PrintText("line", Ending::kLineEnd);
  console.PrintText("more", Ending::kLineEnd);
  EXPECT_EQ(Trimmed(display.screen().RowText(25)), keys);
  console.End();
  EXPECT_EQ(Trimmed(display.screen().RowText(25)), "");
  EXPECT_FALSE(console.key_row_on());
}

struct RedirectedCase {
  const char* name;
  std::vector<Op> ops;
  std::string output;
  // The position on the screen, which redirected text does not move. In the Dialogue case it is
  // {12, 1}, where the last PlaceCursor put it.
  Position position;
};

TEST(Console, RedirectedOutput) {
  // The fit rule works on a column counted for the redirected output. After 77 characters "bcd"
  // still fits in 80; "e" goes out without the rule as the 81st, so "fgh" gets a line end first. A
  // column beyond the width is handled alike: after 100 characters even "b" starts a new line. The
  // blank after a number, invisible on the screen, shows in these bytes.
  const std::vector<RedirectedCase> cases = {
      {"Dialogue",
       {Clear(), Line("KESTCONV"), Line(""), Line(""), Write("File? "), Write("test"), LineEnd(),
        Place(12, 1), Text("QSO in lettura:"), Number(1), Place(12, 1), Text("QSO in lettura:"),
        Number(2)},
       "KESTCONV\r\n\r\n\r\nFile? test\r\nQSO in lettura: 1 \r\nQSO in lettura: 2 \r\n",
       {12, 1}},
      {"FitRuleOnTheRedirectedColumn",
       {Write(std::string(77, 'a')), Text("bcd"), Write("e"), Text("fgh")},
       std::string(77, 'a') + "bcde\r\nfgh",
       {1, 1}},
      {"RedirectedColumnBeyondTheWidth",
       {Write(std::string(100, 'a')), Text("b"), Line(std::string(100, 'c')), Text("d")},
       std::string(100, 'a') + "\r\nb\r\n" + std::string(100, 'c') + "\r\nd",
       {1, 1}},
      {"ClearScreenAndPlaceCursorWriteNothing", {Clear(), Place(5, 7)}, "", {5, 7}},
      {"DosBytesGoOutAsTheyAre", {Text("x"), Dos("\r\nfailure\r\n")}, "x\r\nfailure\r\n", {1, 1}},
  };
  for (const RedirectedCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestDisplay display(80, 25);
    // A mark already on the screen: it must survive every redirected write and go only when the
    // screen is cleared.
    display.screen().Put(3, 3, 'J');
    FakeStdHandles std_handles;
    std_handles.output_is_console = false;
    Console console(display, std_handles);
    console.Start();
    ASSERT_TRUE(console.output_redirected());
    for (const Op& op : c.ops) Apply(console, op);
    EXPECT_EQ(std_handles.output, c.output);
    EXPECT_EQ(console.position(), c.position);
    // Looking at the first operation is enough only while a case that clears the screen does so at
    // its start. Keep to that when adding cases.
    const bool cleared = c.ops.front().kind == Op::kClear;
    ExpectRows(display.screen(),
               cleared ? std::map<int, std::string>{} : std::map<int, std::string>{{3, "  J"}});
  }
}

TEST(Console, EchoGoesToTheScreenWhenOutputIsRedirected) {
  TestDisplay display(80, 25);
  FakeStdHandles std_handles;
  std_handles.output_is_console = false;
  Console console(display, std_handles);
  console.Start();
  console.ClearScreen();
  // ConsoleWrite follows the redirection, while ScreenWrite below always reaches the screen. So
  // "abc" starts at column 1, as if the prompt had never been written.
  for (char c : std::string("prompt? ")) console.ConsoleWrite(static_cast<uint8_t>(c));
  for (char c : std::string("abc")) console.ScreenWrite(static_cast<uint8_t>(c));
  console.ScreenLineEnd();
  EXPECT_EQ(display.screen().RowText(1).substr(0, 3), "abc");
  EXPECT_EQ(console.position(), (Position{2, 1}));
  EXPECT_EQ(std_handles.output, "prompt? ");
}

TEST(Console, DosWriteIsWrittenOutAtOnce) {
  TestDisplay display(80, 25);
  FakeStdHandles std_handles;
  std_handles.output_is_console = false;
  Console console(display, std_handles);
  console.Start();
  console.PrintText("before", Ending::kLineEnd);
  console.DosWrite("\r\nreport\r\n");
  // Printed text waits in the handle's buffer until something writes it out. DosWrite must write
  // out the earlier line as well, and before its own bytes, to keep the order.
  EXPECT_EQ(std_handles.flushed(), "before\r\n\r\nreport\r\n");
  EXPECT_EQ(std_handles.unflushed(), "");
}

TEST(Console, BellGoesWhereTheOutputGoes) {
  for (bool redirected : {false, true}) {
    TestDisplay display(80, 25);
    FakeStdHandles std_handles;
    std_handles.output_is_console = !redirected;
    Console console(display, std_handles);
    console.Start();
    // Both ways to ring are tried, the call and the bell byte in DOS text, hence two bells or two
    // bytes.
    console.Bell();
    console.DosWrite("\a");
    EXPECT_EQ(display.bells, redirected ? 0 : 2);
    EXPECT_EQ(std_handles.output, redirected ? "\a\a" : "");
  }
}

TEST(Console, StartTakesTheGeometryTheCursorAndTheRedirection) {
  TestDisplay display(100, 30);
  // One mark in the scrolling part and one on the last row. The scroll made by Start must lift the
  // first from row 2 to row 1 and leave the second on row 30.
  display.screen().Put(2, 1, 'a');
  display.screen().Put(30, 1, 'k');
  display.screen().SetCursor(30, 7);
  FakeStdHandles std_handles;
  std_handles.input_is_console = false;
  Console console(display, std_handles);
  console.Start();
  EXPECT_EQ(console.width(), 100);
  EXPECT_EQ(console.height(), 30);
  EXPECT_TRUE(console.input_redirected());
  EXPECT_FALSE(console.output_redirected());
  // The scroll that Start may make does not count as use of the screen.
  EXPECT_FALSE(console.screen_used());
  // From the key row the print position starts on the row above, the window scrolled once.
  EXPECT_EQ(console.position(), (Position{29, 7}));
  EXPECT_EQ(console.scroll_count(), 1u);
  ExpectRows(display.screen(), {{1, "a"}, {30, "k"}});
}

TEST(Console, ScrollCountFollowsEveryScroll) {
  TestDisplay display(80, 25);
  FakeStdHandles std_handles;
  Console console(display, std_handles);
  console.Start();
  console.ClearScreen();
  for (int i = 0; i < 30; ++i) console.PrintText("line", Ending::kLineEnd);
  // From row 1, 23 line ends reach row 24 without scrolling. Each of the other 7 scrolls once.
  EXPECT_EQ(console.scroll_count(), 30u - 23u);
  // Filling row 24 only leaves the wrap pending. The next character makes the wrap and with it the
  // one further scroll.
  console.PrintText(std::string(80, 'w'), Ending::kNone);
  console.ScreenWrite('x');
  EXPECT_EQ(console.scroll_count(), 30u - 23u + 1u);
}

TEST(Console, CursorFollowsThePrintPosition) {
  TestDisplay display(80, 25);
  FakeStdHandles std_handles;
  Console console(display, std_handles);
  console.Start();
  console.ClearScreen();
  const TextScreen& s = display.screen();
  EXPECT_FALSE(s.cursor_visible());
  // The print position is now column 81, which the screen does not have, so the cursor has to be
  // shown on column 80.
  console.PrintText(std::string(80, 'w'), Ending::kNone);
  console.ShowCursor(CursorShape::kBlock);
  EXPECT_TRUE(s.cursor_visible());
  EXPECT_EQ(s.cursor_shape(), CursorShape::kBlock);
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_col(), 80);
  console.HideCursor();
  EXPECT_FALSE(s.cursor_visible());
  console.Flush();
  // Nothing before Flush may force a refresh, so the count is exactly one.
  EXPECT_EQ(display.forced_refreshes, 1);
  // In the pending wrap an empty item with a line end only ends the row, so "abc" starts at {2, 1}
  // and the cursor ends on column 4.
  console.PrintText("", Ending::kLineEnd);
  console.PrintText("abc", Ending::kNone);
  console.End();
  EXPECT_TRUE(s.cursor_visible());
  // End shows the cursor again although it was hidden, and as an underline although a block was
  // asked for last.
  EXPECT_EQ(s.cursor_shape(), CursorShape::kUnderline);
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_col(), 4);
  EXPECT_EQ(display.restores, 1);
}

TEST(Console, FlushWritesOutRedirectedOutput) {
  TestDisplay display(80, 25);
  FakeStdHandles std_handles;
  std_handles.output_is_console = false;
  Console console(display, std_handles);
  console.Start();
  console.PrintText("QSO", Ending::kNone);
  // Printing alone leaves the text in the buffer; only Flush brings it out.
  EXPECT_EQ(std_handles.flushed(), "");
  console.Flush();
  EXPECT_EQ(std_handles.flushed(), "QSO");
}

TEST(Console, ScreenUsedByTheFirstScreenOperation) {
  // Each operation gets a console of its own, so that it is seen to set the flag by itself. The
  // last one prints no character at all and still counts.
  for (int which = 0; which < 3; ++which) {
    TestDisplay display(80, 25);
    FakeStdHandles std_handles;
    Console console(display, std_handles);
    console.Start();
    EXPECT_FALSE(console.screen_used());
    if (which == 0) console.ClearScreen();
    if (which == 1) console.PlaceCursor(12, 1);
    if (which == 2) console.PrintText("", Ending::kLineEnd);
    EXPECT_TRUE(console.screen_used());
  }
}

}  // namespace
}  // namespace kc
