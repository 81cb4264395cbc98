/*
 * Checks how InputText reads an answer after its prompt and stores it, with input and output each
 * either on a console or redirected. Every test builds a Rig, feeds it bytes through the handles
 * or keys through the keyboard, and calls InputText once per answer. It then looks at what came
 * out: the variable, the screen rows, the cursor or the redirected output. Variables often start
 * as "old", which shows whether a read that failed left them alone.
 */
#include "services/input/line_input.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/run_end.hpp"
#include "services/errors/run_error.hpp"
#include "tests/support/fake_platform.hpp"

namespace kc {
namespace {

using test::FakeKeyboard;
using test::FakeStdHandles;
using test::FakeSystem;

const std::string kNamePrompt = "File da convertire (Senza estensione .LOG)";
const std::string kNotePrompt = "-->";

using TestDisplay = test::FakeDisplay;

// Line input on a console with a screen in memory, standard handles on strings and a keyboard
// fed with keys.
struct Rig {
  // The handles are set after the members are built but before Start, so the console starts with
  // the wanted mix of console and redirection. After ClearScreen the first prompt begins at row 1,
  // column 1, and the expected positions count from there.
  Rig(bool input_console, bool output_console, std::string input = "")
      : display(80, 25), console(display, handles), line_input(console, keyboard, handles, system) {
    handles.input_is_console = input_console;
    handles.output_is_console = output_console;
    handles.input = std::move(input);
    console.Start();
    console.ClearScreen();
  }
  std::string Row(int row) {
    std::string text = display.screen().RowText(row);
    // A row of blanks only makes find_last_not_of return npos; npos + 1 wraps to 0, so the whole
    // text is erased and the result is "".
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  // The order of these members matters: console is built from display and handles, and line_input
  // from console, keyboard, handles and system, so those must be declared first.
  TestDisplay display;
  FakeStdHandles handles;
  FakeKeyboard keyboard;
  FakeSystem system;
  Console console;
  LineInput line_input;
};

struct TwoAnswers {
  std::string input;
  std::string name;
  std::string note;
};

class RedirectedInput : public testing::TestWithParam<TwoAnswers> {};

TEST_P(RedirectedInput, BothAnswersRead) {
  const TwoAnswers& c = GetParam();
  Rig rig(false, false, c.input);
  // Starting from "old" shows that an empty answer is stored as an empty text rather than leaving
  // the variable as it was.
  Text name = "old";
  Text note = "old";
  rig.line_input.InputText(kNamePrompt, name);
  rig.line_input.InputText(kNotePrompt, note);
  EXPECT_EQ(name, c.name);
  EXPECT_EQ(note, c.note);
  // Nothing is echoed and the cursor is not moved when both are redirected.
  EXPECT_EQ(rig.Row(1), "");
  EXPECT_EQ(rig.console.position(), (Position{1, 1}));
}

// CR, LF and CR LF each end one line. In "TEST\r\n\nnote" the second LF therefore ends an empty
// second answer and "note" stays unread. Outer blanks are dropped, and quotes keep a comma inside
// the value. A tab fills up to the next multiple of eight counted from the start of the answer,
// not of the row: "ab" gets six blanks. Byte 8 deletes the "x" before it.
INSTANTIATE_TEST_SUITE_P(LineEnds, RedirectedInput,
                         testing::Values(TwoAnswers{"TEST\r\nnote\r\n", "TEST", "note"},
                                         TwoAnswers{"TEST\nnote\n", "TEST", "note"},
                                         TwoAnswers{"TEST\rnote\r", "TEST", "note"},
                                         TwoAnswers{"TEST\r\n\nnote\r\n", "TEST", ""},
                                         TwoAnswers{"\r\n\r\n", "", ""},
                                         TwoAnswers{"  abc   \r\n\"a b,c\"\r\n", "abc", "a b,c"},
                                         TwoAnswers{"ab\tc\r\nx\x08y\r\n", "ab      c", "y"}));

TEST(LineInput, TranscriptOnRedirectedOutput) {
  Rig rig(false, false, "  test \r\n\"a, b\"\r\n");
  Text name;
  Text note;
  rig.line_input.InputText(kNamePrompt, name);
  rig.line_input.InputText(kNotePrompt, note);
  // The transcript holds the line as it was typed, with its outer blanks and quotes, not the
  // trimmed value that is stored.
  EXPECT_EQ(rig.handles.output, kNamePrompt + "?   test \r\n" + kNotePrompt + "? \"a, b\"\r\n");
}

TEST(LineInput, EndOfInputRaises62AndLeavesTheVariable) {
  // The three inputs reach the end at different points: before any byte, in a line without a line
  // end, and when asking again after the refused "a,b".
  for (std::string input : {"", "TEST", "a,b\r\n"}) {
    Rig rig(false, false, input);
    Text name = "old";
    try {
      rig.line_input.InputText(kNamePrompt, name);
      ADD_FAILURE() << "no error for " << input;
    } catch (const RunError& e) {
      EXPECT_EQ(e.number, err::kInputPastEnd);
    }
    EXPECT_EQ(name, "old");
  }
}

TEST(LineInput, EndOfInputBeforeTheSecondAnswer) {
  Rig rig(false, false, "TEST\r\n");
  Text name;
  Text note = "old";
  rig.line_input.InputText(kNamePrompt, name);
  EXPECT_EQ(name, "TEST");
  EXPECT_THROW(rig.line_input.InputText(kNotePrompt, note), RunError);
  EXPECT_EQ(note, "old");
}

TEST(LineInput, EndOfInputMovesTheCursorPastTheTypedText) {
  // "P? " fills columns 1 to 3 and "abc" columns 4 to 6. The two moves leave the cursor on the "b"
  // in column 5, and the end of input must take it to column 7, or later output would overwrite
  // "bc".
  Rig rig(false, true, "abc\x1d\x1d");  // two Ctrl+] move the cursor left
  Text name;
  EXPECT_THROW(rig.line_input.InputText("P", name), RunError);
  EXPECT_EQ(rig.Row(1), "P? abc");
  EXPECT_EQ(rig.console.position(), (Position{1, 7}));
}

TEST(LineInput, RefusedLineAskedAgain) {
  // A comma outside quotes and text after a closing quote are both refused. Each refusal prints an
  // empty line, the message and the prompt again, and only the third line is stored.
  Rig rig(false, false, "a,b\r\n\"abc\"x\r\nok\r\n");
  Text name = "old";
  rig.line_input.InputText("P", name);
  EXPECT_EQ(name, "ok");
  EXPECT_EQ(rig.handles.output,
            "P? a,b\r\n\r\nRicominciare da capo\r\n"
            "P? \"abc\"x\r\n\r\nRicominciare da capo\r\n"
            "P? ok\r\n");
}

TEST(LineInput, BellGoesToRedirectedOutput) {
  Rig rig(false, false, "\x07x\r");
  Text name;
  rig.line_input.InputText("P", name);
  EXPECT_EQ(rig.handles.output, "P? \ax\r\n");
  EXPECT_EQ(rig.display.bells, 0);
}

TEST(LineInput, RedirectedGroupsOfSixteenRefusedWhole) {
  // 300 bytes: fifteen groups make 240, the next three would pass 255, the last twelve fit.
  Rig rig(false, false, std::string(300, 'x') + "\r");
  Text name;
  rig.line_input.InputText("P", name);
  EXPECT_EQ(name, std::string(252, 'x'));
  // Each refused group gives one bell. The bells stand before the text although 240 bytes had been
  // accepted by then, so the line is written only once it is complete.
  EXPECT_EQ(rig.handles.output, "P? \a\a\a" + std::string(252, 'x') + "\r\n");
}

TEST(LineInput, ByteThreeIsABreak) {
  // The literal is split because "c" and "d" are hex digits and would otherwise be read as part of
  // the \x03 escape.
  Rig rig(false, false,
          "ab\x03"
          "cd\r");
  Text name = "old";
  EXPECT_THROW(rig.line_input.InputText("P", name), Interruption);
  EXPECT_EQ(name, "old");
  // The keyboard is flushed on a break even though the input here comes from a redirected handle.
  EXPECT_EQ(rig.keyboard.flushes, 1);
}

TEST(LineInput, RedirectedInputEchoedOnTheScreen) {
  Rig rig(false, true, "TEST\r\nnote\r\n");
  Text name;
  Text note;
  rig.line_input.InputText(kNamePrompt, name);
  rig.line_input.InputText(kNotePrompt, note);
  EXPECT_EQ(rig.Row(1), kNamePrompt + "? TEST");
  EXPECT_EQ(rig.Row(2), "-->? note");
  EXPECT_EQ(rig.console.position(), (Position{3, 1}));
  EXPECT_EQ(rig.handles.output, "");
}

TEST(LineInput, RedirectedOutputWithTheEchoOnTheScreenOnly) {
  // The prompts go to the redirected output only, so on the screen each answer starts at column 1,
  // while the output gets prompts and answers together.
  Rig rig(true, false);
  rig.keyboard.Type("TEST\rnote\r");
  Text name;
  Text note;
  rig.line_input.InputText(kNamePrompt, name);
  rig.line_input.InputText(kNotePrompt, note);
  EXPECT_EQ(name, "TEST");
  EXPECT_EQ(note, "note");
  EXPECT_EQ(rig.Row(1), "TEST");
  EXPECT_EQ(rig.Row(2), "note");
  EXPECT_EQ(rig.console.position(), (Position{3, 1}));
  EXPECT_EQ(rig.handles.output, kNamePrompt + "? TEST\r\n" + kNotePrompt + "? note\r\n");
}

TEST(LineInput, TypingStartsAfterThePrompts) {
  Rig rig(true, true);
  rig.keyboard.Type("a\rb\r");
  Text name;
  Text note;
  rig.line_input.InputText(kNamePrompt, name);
  rig.line_input.InputText(kNotePrompt, note);
  EXPECT_EQ(rig.Row(1), kNamePrompt + "? a");
  // The prompt has 42 characters and "? " adds two, so typing starts at column 45; for "-->" it is
  // 3 + 2 + 1 = 6.
  EXPECT_EQ(rig.display.screen().At(1, 45).ch, 'a');
  EXPECT_EQ(rig.Row(2), "-->? b");
  EXPECT_EQ(rig.display.screen().At(2, 6).ch, 'b');
}

TEST(LineInput, LineEndingAtTheLastColumnLeavesAnEmptyRow) {
  Rig rig(true, true);
  // 44 columns of prompt and 36 typed characters fill the row of 80 exactly. The cursor has then
  // already wrapped to row 2, and Enter moves it on to row 3.
  rig.keyboard.Type(std::string(36, 'x') + "\r");
  Text name;
  rig.line_input.InputText(kNamePrompt, name);
  EXPECT_EQ(rig.Row(1), kNamePrompt + "? " + std::string(36, 'x'));
  EXPECT_EQ(rig.Row(2), "");
  EXPECT_EQ(rig.console.position(), (Position{3, 1}));
}

TEST(LineInput, RefusalOnTheScreen) {
  Rig rig(true, true);
  rig.keyboard.Type("a,b\rok\r");
  Text name = "old";
  rig.line_input.InputText("P", name);
  EXPECT_EQ(name, "ok");
  std::vector<std::string> rows;
  for (int row = 1; row <= 5; ++row) rows.push_back(rig.Row(row));
  EXPECT_EQ(rows, (std::vector<std::string>{"P? a,b", "", "Ricominciare da capo", "P? ok", ""}));
}

TEST(LineInput, InsertModeOffAgainAfterARefusal) {
  Rig rig(true, true);
  // Insert mode is on when "a,b" is refused. In the next line "Z" typed at the start replaces the
  // "x"; had the mode stayed on, the result would be "Zxy".
  rig.keyboard.keys.push_back({0xE0, 0x52});  // Ins
  rig.keyboard.Type("a,b\rxy");
  rig.keyboard.keys.push_back({0xE0, 0x47});  // Home
  rig.keyboard.Type("Z\r");
  Text name;
  rig.line_input.InputText("P", name);
  EXPECT_EQ(name, "Zy");
}

TEST(LineInput, BreakFromTheKeyboard) {
  Rig rig(true, true);
  rig.keyboard.Type("ab");
  rig.keyboard.keys.push_back({0xE0, 0x47});  // Home
  rig.keyboard.keys.push_back({3, 0x2E});     // Ctrl+C
  Text name = "old";
  EXPECT_THROW(rig.line_input.InputText("P", name), Interruption);
  EXPECT_EQ(name, "old");
  // Home had put the cursor at column 4; the break moves it past "P? ab", to column 6, before the
  // exception leaves InputText.
  EXPECT_EQ(rig.console.position(), (Position{1, 6}));
  EXPECT_EQ(rig.keyboard.flushes, 1);
}

// Without an end asked, a keyboard that gives no more keys has lost its terminal.
TEST(LineInput, KeyboardWithoutKeysEndsBySignal) {
  for (const int asked : {0, SIGTERM}) {
    SCOPED_TRACE(asked);
    Rig rig(true, true);
    rig.system.pending_signal = asked;
    rig.keyboard.Type("ab");
    Text name = "old";
    try {
      rig.line_input.InputText("P", name);
      ADD_FAILURE() << "no end";
    } catch (const SignalEnd& e) {
      // A signal that was asked for is passed on as it is; with 0, meaning none, the end is the
      // one LostConsoleEnd gives.
      EXPECT_EQ(e.signal, asked != 0 ? asked : LostConsoleEnd());
    }
    EXPECT_EQ(name, "old");
    EXPECT_EQ(rig.console.position(), (Position{1, 6}));
  }
}

}  // namespace
}  // namespace kc
