// Line input as a person sees it: the real program in a real terminal emulator, typed at with
// the terminal's own keys.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_host.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/tmux.hpp"

namespace kc::test {
namespace {

// The question mark is included here, but not the blank after it, because rows are compared
// without trailing blanks. With 43 characters and that blank, typing starts at column 45.
const std::string kNamePrompt = "File da convertire (Senza estensione .LOG)?";
const std::string kNotePrompt = "-->?";

// Polls until the row reads `text` (without trailing blanks) and, when given, the cursor stands
// at `col` on that row.
bool WaitForRow(Tmux& tmux, int row, const std::string& text, int col = 0) {
  // Callers wrap the result in ASSERT_TRUE, so no further keys are sent to a screen that is not in
  // the expected state.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    int cursor_row = 0;
    int cursor_col = 0;
    tmux.Cursor(cursor_row, cursor_col);
    if (tmux.Row(row) == text && (col == 0 || (cursor_row == row && cursor_col == col))) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // If both texts in the message are equal, the row was right and it was the cursor that was late
  // or elsewhere.
  ADD_FAILURE() << "row " << row << " is [" << tmux.Row(row) << "], not [" << text << "]";
  return false;
}

class LineInputInTmux : public testing::Test {
 protected:
  LineInputInTmux() : tmux_(KESTCONV_BINARY, dir_.path()) {}

  // Both prompts answered; the program has ended. The ADIF header names the stored base name.
  void Finish(int note_row) {
    // Enter alone gives an empty note. Column 6 follows the four characters of the prompt and a
    // blank.
    ASSERT_TRUE(WaitForRow(tmux_, note_row, kNotePrompt, 6));
    tmux_.Keys({"Enter"});
    if (kEndWaitsForAKey) {
      ASSERT_TRUE(tmux_.AnswerKeyPrompt([&] { return Ended(); }));
    }
    ASSERT_TRUE(tmux_.WaitForExit());
    EXPECT_EQ(tmux_.exit_status(), 0);
  }
  // The short limit lets AnswerKeyPrompt ask repeatedly whether the program has ended without a
  // long wait each time.
  bool Ended() { return tmux_.WaitForExit(std::chrono::milliseconds(200)); }
  std::string AdifHeader(const std::string& file) {
    std::string adif = dir_.Read(file);
    // Without a CR LF, find gives npos and the whole file is returned, which then shows up in the
    // failed comparison.
    return adif.substr(0, adif.find("\r\n"));
  }

  // Must stay before tmux_, whose constructor is given this path; being destroyed last, the
  // directory also outlives the terminal.
  TempDir dir_;
  Tmux tmux_;
};

TEST_F(LineInputInTmux, EditingKeysShapeTheStoredName) {
  dir_.Write("ABXCD.LOG", "");
  const std::string p = kNamePrompt + " ";
  ASSERT_TRUE(WaitForRow(tmux_, 4, kNamePrompt, 45));
  tmux_.Type("tset");
  ASSERT_TRUE(WaitForRow(tmux_, 4, p + "tset", 49));
  // From column 49 two steps left reach the "e" in column 47, and Backspace removes the "s" before
  // it.
  tmux_.Keys({"Left", "Left", "BSpace"});
  ASSERT_TRUE(WaitForRow(tmux_, 4, p + "tet", 46));
  // Typing overwrites by default: "X" takes the place of the first "t".
  tmux_.Keys({"Home"});
  tmux_.Type("X");
  ASSERT_TRUE(WaitForRow(tmux_, 4, p + "Xet", 46));
  tmux_.Keys({"End"});
  tmux_.Type("  ab cd");
  ASSERT_TRUE(WaitForRow(tmux_, 4, p + "Xet  ab cd", 55));
  // Ctrl+Left goes to the start of "cd" in column 53, where Delete removes the "c".
  tmux_.Keys({"C-Left", "DC"});
  ASSERT_TRUE(WaitForRow(tmux_, 4, p + "Xet  ab d", 53));
  // One word back to "ab" and one forward again to the "d", which "Z" then replaces.
  tmux_.Keys({"C-Left", "C-Right"});
  tmux_.Type("Z");
  ASSERT_TRUE(WaitForRow(tmux_, 4, p + "Xet  ab Z", 54));
  // With Ins on, both letters push "et" to the right instead of replacing it.
  tmux_.Keys({"Home", "Right", "IC"});
  tmux_.Type("QQ");
  ASSERT_TRUE(WaitForRow(tmux_, 4, p + "XQQet  ab Z", 48));
  tmux_.Keys({"Escape"});
  ASSERT_TRUE(WaitForRow(tmux_, 4, kNamePrompt, 45));
  tmux_.Type("abcd");
  tmux_.Keys({"Left", "Left", "IC"});
  tmux_.Type("X");
  ASSERT_TRUE(WaitForRow(tmux_, 4, p + "abXcd", 48));
  // Tab fills "abXcd" with blanks up to eight characters, so the cursor goes from 50 to 53. The
  // header below shows that these blanks are not stored.
  tmux_.Keys({"End", "Tab"});
  ASSERT_TRUE(WaitForRow(tmux_, 4, p + "abXcd", 53));
  tmux_.Keys({"Enter"});
  Finish(6);
  EXPECT_EQ(AdifHeader("ABXCD.ADI"), "CONVERSIONE LOG abXcd TIPO KESTREL IN FILE TIPO ADIF");
}

// The terminal's UTF-8 "à" is byte 133 of the name, which is "à" again in the host's names.
TEST_F(LineInputInTmux, AccentedNameTypedAtTheTerminal) {
  dir_.Write("CITT\u00e0.LOG", "");
  ASSERT_TRUE(WaitForRow(tmux_, 4, kNamePrompt, 45));
  tmux_.Type("citt\u00e0");
  // "à" is two bytes in UTF-8 but takes one column, so five characters end at column 50.
  ASSERT_TRUE(WaitForRow(tmux_, 4, kNamePrompt + " citt\u00e0", 50));
  tmux_.Keys({"Enter"});
  Finish(6);
  // The file names have "CITT" in capitals with a small "à", while the header keeps the name as
  // typed, with "à" as the single byte 0x85.
  EXPECT_EQ(AdifHeader("CITT\u00e0.ADI"),
            "CONVERSIONE LOG citt\x85 TIPO KESTREL IN FILE TIPO ADIF");
}

TEST_F(LineInputInTmux, RefusedLineAskedAgain) {
  dir_.Write("OK.LOG", "");
  ASSERT_TRUE(WaitForRow(tmux_, 4, kNamePrompt, 45));
  tmux_.Type("a,b");
  tmux_.Keys({"Enter"});
  ASSERT_TRUE(WaitForRow(tmux_, 7, kNamePrompt, 45));
  std::vector<std::string> rows = tmux_.Screen();
  // Rows below the repeated prompt are cut off, so that only the refusal is compared.
  rows.resize(7);
  EXPECT_EQ(rows, (std::vector<std::string>{"KESTCONV = Conversione da KESTREL a FORMATO ADIF", "",
                                            "", kNamePrompt + " a,b", "", "Ricominciare da capo",
                                            kNamePrompt}));
  tmux_.Type("ok");
  tmux_.Keys({"Enter"});
  Finish(9);
  EXPECT_EQ(AdifHeader("OK.ADI"), "CONVERSIONE LOG ok TIPO KESTREL IN FILE TIPO ADIF");
}

TEST_F(LineInputInTmux, CtrlCInterrupts) {
  dir_.Write("TEST.LOG", "");
  ASSERT_TRUE(WaitForRow(tmux_, 4, kNamePrompt, 45));
  tmux_.Type("test");
  tmux_.Keys({"Enter"});
  ASSERT_TRUE(WaitForRow(tmux_, 6, kNotePrompt, 6));
  tmux_.Type("ab");
  // Home puts the cursor on the "a"; the message must still follow "ab" and not overwrite it.
  tmux_.Keys({"Home", "C-c"});
  ASSERT_TRUE(tmux_.WaitFor("Premere un tasto per tornare al sistema"));
  EXPECT_EQ(tmux_.Row(6), kNotePrompt + " ab*Interruzione*");
  // After an interruption the key is awaited regardless of kEndWaitsForAKey.
  ASSERT_TRUE(tmux_.AnswerKeyPrompt([&] { return Ended(); }));
  EXPECT_EQ(tmux_.exit_status(), kInterruptedPaneStatus);
  EXPECT_TRUE(dir_.Exists("TEST.LOG"));
  EXPECT_FALSE(dir_.Exists("TEST.ADI"));
}

}  // namespace
}  // namespace kc::test
