// The sample log of examples/ through the real program, typed at a terminal and redirected:
// the ADIF file must be the expected one beside it, byte for byte.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/adif_check.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/shell.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/tmux.hpp"

namespace kc::test {
namespace {

const std::filesystem::path kExamples = std::filesystem::path(KC_SOURCE_DIR) / "examples";
const std::string kNote = "Field Day 1996";
constexpr long kContacts = 30;

class SampleLog : public testing::Test {
 protected:
  SampleLog()
      : log_(ReadFile(kExamples / "CONTEST.LOG")), adif_(ReadFile(kExamples / "CONTEST.ADI")) {
    dir_.Write("CONTEST.LOG", log_);
  }
  void ExpectConverted() {
    EXPECT_EQ(dir_.Read("CONTEST.ADI"), adif_);
    EXPECT_EQ(dir_.Read("CONTEST.LOG"), log_);
  }

  std::string log_;
  std::string adif_;
  TempDir dir_;
};

TEST_F(SampleLog, ExpectedFileHoldsOneContactPerRecord) {
  ASSERT_EQ(log_.size(), static_cast<size_t>(kContacts) * 64);
  AdifFile adif = ExamineAdif(adif_);
  EXPECT_EQ(adif.problem, "");
  EXPECT_EQ(adif.contacts.size(), static_cast<size_t>(kContacts));
  EXPECT_EQ(adif.header.at(1), kNote + "<eoh>");
}

TEST_F(SampleLog, Redirected) {
  RunResult run = RunKestconv({.cwd = dir_.path(), .input = "contest\n" + kNote + "\n"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, Transcript("contest", kNote, kContacts));
  ExpectConverted();
}

TEST_F(SampleLog, TypedAtTheTerminal) {
  // A shell that stays keeps the pane, so it shows what the program left.
  Tmux tmux("sh -c " + ShellQuote(ShellQuote(KESTCONV_BINARY) + "; echo EXIT $?; exec sleep 600"),
            dir_.path());
  ASSERT_TRUE(tmux.WaitFor("(Senza estensione .LOG)?"));
  tmux.Type("contest");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("-->?"));
  tmux.Type(kNote);
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("EXIT 0"));
  EXPECT_EQ(tmux.Row(12), "QSO in lettura: " + std::to_string(kContacts));
  ExpectConverted();
}

// With --adif3, the same dialogue and the ADIF 3 file beside the other one.
TEST_F(SampleLog, Adif3Redirected) {
  RunResult run = RunKestconv(
      {.cwd = dir_.path(), .input = "contest\n" + kNote + "\n", .arguments = {"--adif3"}});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, Transcript("contest", kNote, kContacts));
  EXPECT_EQ(dir_.Read("CONTEST.ADI"), ReadFile(kExamples / "CONTEST-ADIF3.ADI"));
}

// The committed log is what its generator writes, so the two cannot drift apart.
TEST_F(SampleLog, GeneratorWritesTheCommittedLog) {
  if (std::system("command -v python3 >/dev/null") != 0) GTEST_SKIP() << "no python3";
  const std::string made = (dir_ / "MADE.LOG").string();
  ASSERT_EQ(std::system(("python3 " + ShellQuote((kExamples / "make-contest-log").string()) + " " +
                         ShellQuote(made))
                            .c_str()),
            0);
  EXPECT_EQ(ReadFile(made), log_);
}

}  // namespace
}  // namespace kc::test
