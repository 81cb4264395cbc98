// What a person sees of a whole conversion in a real terminal emulator.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/kestrel_record.hpp"
#include "tests/support/program_host.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/tmux.hpp"

namespace kc::test {
namespace {

const std::string kTitle = "KESTCONV = Conversione da KESTREL a FORMATO ADIF";
const std::string kFirstPrompt = "File da convertire (Senza estensione .LOG)? ";
// A pane's rows come without their trailing blanks.
const std::string kFirstPromptShown = "File da convertire (Senza estensione .LOG)?";
const std::string kNoteLine = "Eventuale nota da inserire (<Invio> per non darne)";

void WriteLog(const TempDir& dir, const std::string& name, long records) {
  std::string log;
  log.reserve(static_cast<size_t>(records) * 64);
  for (long i = 0; i < records; ++i) log += Record(RecordFields{});
  dir.Write(name, log);
}

// The pane's content after the program ended, every row accounted for.
void ExpectScreen(Tmux& tmux, const std::map<int, std::string>& rows, int height) {
  const std::vector<std::string> screen = tmux.Screen();
  for (int row = 1; row <= height; ++row) {
    const std::string shown = row <= static_cast<int>(screen.size()) ? screen[row - 1] : "";
    const auto it = rows.find(row);
    EXPECT_EQ(shown, it == rows.end() ? "" : it->second) << "row " << row;
  }
}

// The program is run from a shell that stays, so the pane shows what the program left and what
// the shell writes after it.
std::string Shell(const std::string& script) {
  return "sh -c " + ShellQuote(script + "; exec sleep 600");
}

const std::string kProgram = ShellQuote(KESTCONV_BINARY);

struct Geometry {
  int columns;
  int rows;
};

class Conversion : public testing::TestWithParam<Geometry> {};

TEST_P(Conversion, ShowsTheDialogueAndTheLastProgressLineAndNothingElse) {
  const Geometry g = GetParam();
  TempDir dir;
  WriteLog(dir, "TEST.LOG", 3);
  Tmux tmux(Shell(kProgram + "; echo DONE $?"), dir.path(), g.columns, g.rows);
  ASSERT_TRUE(tmux.WaitFor(kFirstPromptShown));
  int row = 0;
  int col = 0;
  tmux.Cursor(row, col);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(col, 45);
  EXPECT_TRUE(tmux.cursor_visible());
  tmux.Type("test");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("-->?"));
  tmux.Type("nota");
  tmux.Keys({"Enter"});
  if (kEndWaitsForAKey) {
    ASSERT_TRUE(tmux.AnswerKeyPrompt("DONE 0"));
  }
  ASSERT_TRUE(tmux.WaitFor("DONE 0"));
  EXPECT_EQ(dir.Read("TEST.ADI").substr(0, 16), "CONVERSIONE LOG ");
  // The shell's line comes where the program left the cursor: the screen stayed as it was.
  std::map<int, std::string> rows = {
      {1, kTitle},      {4, kFirstPrompt + "test"}, {5, kNoteLine},
      {6, "-->? nota"}, {12, "QSO in lettura: 3"},  {kRowAfterTheEnd, "DONE 0"}};
  if (kEndWaitsForAKey) rows[14] = "Premere un tasto per tornare al sistema";
  ExpectScreen(tmux, rows, g.rows);
  EXPECT_TRUE(tmux.cursor_visible());
}

INSTANTIATE_TEST_SUITE_P(Sizes, Conversion, testing::Values(Geometry{80, 25}, Geometry{100, 30}),
                         [](const auto& param_info) {
                           return std::to_string(param_info.param.columns) + "x" +
                                  std::to_string(param_info.param.rows);
                         });

TEST(Screen, CursorShownAtThePrintPositionWhenTheProgramHasEnded) {
  TempDir dir;
  WriteLog(dir, "TEST.LOG", 2);
  Tmux tmux(Shell(kProgram + "; printf X"), dir.path());
  ASSERT_TRUE(tmux.WaitFor(kFirstPromptShown));
  tmux.Type("test");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("-->?"));
  tmux.Keys({"Enter"});
  if (kEndWaitsForAKey) {
    ASSERT_TRUE(tmux.AnswerKeyPrompt("X"));
  }
  ASSERT_TRUE(tmux.WaitFor("X"));
  // X is written where the program left the cursor, at the start of the row after the end.
  EXPECT_EQ(tmux.Row(kRowAfterTheEnd), "X");
  EXPECT_TRUE(tmux.cursor_visible());
}

// Started from a shell that shares its console (cmd), a conversion ends at once. A Linux
// terminal is always the shell's.
TEST(Screen, FromAShellSharingTheConsoleAConversionEndsAtOnce) {
  if (!kUnderWine) GTEST_SKIP() << "only Windows tells a console of its own from a shared one";
  TempDir dir;
  WriteLog(dir, "TEST.LOG", 2);
  Tmux tmux(Shell(kProgram + "; echo DONE $?"), dir.path(), 80, 25, {"KC_WINE_FROM_CMD=1"});
  ASSERT_TRUE(tmux.WaitFor(kFirstPromptShown));
  tmux.Type("test");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("-->?"));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("DONE 0"));
  EXPECT_EQ(tmux.Row(12), "QSO in lettura: 2");
  EXPECT_EQ(tmux.Row(13), "DONE 0");
}

TEST(Screen, TypedCodePageGlyphsShowAsTheirCharacters) {
  TempDir dir;
  Tmux tmux(Shell(kProgram), dir.path());
  ASSERT_TRUE(tmux.WaitFor(kFirstPromptShown));
  // Bytes 1, 133 and 219 of the code page: a smiling face, a with grave, a full block.
  tmux.Type("\u263A\u00E0\u2588");
  ASSERT_TRUE(tmux.WaitFor(kFirstPrompt + "\u263A\u00E0\u2588"));
  EXPECT_EQ(tmux.Row(4), kFirstPrompt + "\u263A\u00E0\u2588");
  tmux.Keys({"C-c"});
  ASSERT_TRUE(tmux.WaitFor("*Interruzione*"));
}

// With standard output redirected the screen is still the terminal: the program clears it and
// echoes the typed answers there, while the dialogue goes to the file.
TEST(Screen, RedirectedOutputLeavesTheScreenOnTheTerminal) {
  TempDir dir;
  WriteLog(dir, "TEST.LOG", 3);
  Tmux tmux(Shell("echo shown before; " + kProgram + " > out; echo DONE $?"), dir.path());
  // No prompt shows on the screen: the terminal's raw mode says that the program waits.
  ASSERT_TRUE(tmux.WaitForModeOff("icanon"));
  tmux.Type("test");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("test"));
  tmux.Type("nota");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("DONE 0"));
  EXPECT_EQ(tmux.Row(1), "test");
  EXPECT_EQ(tmux.Row(2), "nota");
  EXPECT_EQ(dir.Read("out"), Transcript("test", "nota", 3));
}

// Bytes that reached the terminal: the typescript without the lines that script adds itself.
size_t TerminalBytes(const std::string& typescript) {
  const size_t start = typescript.find('\n') + 1;
  const size_t end = typescript.rfind("\nScript done on");
  return (end == std::string::npos ? typescript.size() : end) - start;
}

TEST(Screen, ProgressLinesCostFarLessThanAWritePerRecord) {
  constexpr long kRecords = 100000;
  TempDir dir;
  WriteLog(dir, "BIG.LOG", kRecords);
  const std::filesystem::path typescript = dir / "typescript";
  Tmux tmux(
      Shell("script -q -f -c " + kProgram + " " + ShellQuote(typescript.string()) + "; echo DONE"),
      dir.path());
  ASSERT_TRUE(tmux.WaitFor(kFirstPromptShown));
  tmux.Type("big");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("-->?"));
  tmux.Keys({"Enter"});
  if (kEndWaitsForAKey) {
    ASSERT_TRUE(tmux.WaitFor("Premere un tasto", std::chrono::seconds(120)));
    ASSERT_TRUE(tmux.AnswerKeyPrompt("DONE"));
  }
  ASSERT_TRUE(tmux.WaitFor("DONE", std::chrono::seconds(120)));
  EXPECT_EQ(tmux.Row(12), "QSO in lettura: 100000");
  const size_t bytes = TerminalBytes(dir.Read("typescript"));
  RecordProperty("terminal_bytes", std::to_string(bytes));
  std::printf("bytes written to the terminal for %ld records: %zu\n", kRecords, bytes);
  EXPECT_LT(bytes, static_cast<size_t>(kRecords));
}

}  // namespace
}  // namespace kc::test
