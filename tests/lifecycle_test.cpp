// The start, the failures and the end of a run, in-process over stand-ins where a real machine
// cannot produce the case (critical errors).

#include <gtest/gtest.h>
#include <signal.h>

#include <cctype>
#include <string_view>

#include "convert/conversion.hpp"
#include "platform/con_device.hpp"
#include "platform/memory_display.hpp"
#include "platform/run_end.hpp"
#include "services/run_program.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/fault_disk.hpp"
#include "tests/support/host_disk.hpp"
#include "tests/support/kestrel_record.hpp"
#include "tests/support/temp_dir.hpp"

namespace kc::test {
namespace {

// Stands between the message and the location in a report. Being a std::string, it can be joined
// to a plain literal with +.
const std::string kReportTail = " nel modulo KESTCONV all'indirizzo ";

class LifecycleTest : public ::testing::Test {
 protected:
  Outcome Run() {
    Conversion conversion;
    Platform platform{system, *host.files, std_handles, display, keyboard, con};
    return RunProgram(platform, faults, conversion);
  }
  // Every row of the screen, joined by line ends.
  std::string Screen() {
    std::string all;
    // Rows are numbered from 1, so the one at height() is included.
    for (int row = 1; row <= display.screen().height(); ++row) {
      all += display.screen().RowText(row) + "\n";
    }
    return all;
  }

  // Members are built in this order, and some need earlier ones: the host disk takes the
  // directory's path and the relay, and the fault disk wraps the host disk.
  TempDir dir;
  FakeSystem system;
  ConRelay con;
  HostDisk host{dir.path(), con};
  FaultDisk faults{host.disk};
  FakeStdHandles std_handles;
  MemoryDisplay display;
  FakeKeyboard keyboard;
};

// Leading blanks of the value are dropped and trailing ones kept; a value of blanks alone prints
// no line at all. There is no TEST.LOG here, which does not matter, as only the start of the
// output is compared.
TEST_F(LifecycleTest, No87ValueComesFirst) {
  system.environment["NO87"] = "  coprocessore spento ";
  std_handles.input = "test\r\n\r\n";
  Run();
  EXPECT_TRUE(std_handles.output.starts_with(
      "coprocessore spento \r\nKESTCONV = Conversione da KESTREL a FORMATO ADIF\r\n"))
      << std_handles.output;

  system.environment["NO87"] = "   ";
  std_handles.output.clear();
  std_handles.input = "test\r\n\r\n";
  Run();
  EXPECT_TRUE(std_handles.output.starts_with("KESTCONV")) << std_handles.output;
}

TEST_F(LifecycleTest, FailureAtTheConsoleShowsTheReportAndWaitsForAKey) {
  std_handles.input_is_console = std_handles.output_is_console = true;
  keyboard.Type("NOMETROPPOLUNGO\r");
  // This key arrives only once the typed keys have been flushed, so it can answer the key prompt
  // but not a question before it.
  keyboard.after_flush.push_back({'x', 0x2D});
  Outcome outcome = Run();
  EXPECT_EQ(outcome.exit_code, 64);
  // At the console the report is drawn on the display and nothing goes to standard output.
  EXPECT_EQ(std_handles.output, "");
  std::string screen = Screen();
  EXPECT_NE(screen.find("Nome del file errato" + kReportTail), std::string::npos) << screen;
  EXPECT_NE(screen.find("Premere un tasto per tornare al sistema"), std::string::npos);
  EXPECT_TRUE(keyboard.keys.empty());
  EXPECT_GE(keyboard.flushes, 1);
  // NOMETROP is the typed name cut to eight letters: a name too long is refused, not shortened.
  EXPECT_FALSE(dir.Exists("NOMETROP.LOG"));
}

// The search goes on one character after each match, so overlapping matches count too: aa is found
// twice in aaa.
size_t CountOf(const std::string& text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A window that closes with the process would take the last progress line with it: a normal
// end waits for a key there, as a failure does everywhere, and only at the console.
TEST_F(LifecycleTest, KeyPromptAtTheEndOfAWindowThatCloses) {
  struct Case {
    const char* name;
    bool window_closes;
    bool input_is_console;
    bool output_is_console;
    const char* answer;
    std::sig_atomic_t signal;
    int exit_code;
    size_t prompts;
  } cases[] = {
      {"normal end, window closes", true, true, true, "test", 0, 0, 1},
      {"normal end, window stays", false, true, true, "test", 0, 0, 0},
      {"input redirected", true, false, true, "test", 0, 0, 0},
      {"output redirected", true, true, false, "test", 0, 0, 0},
      {"both redirected", true, false, false, "test", 0, 0, 0},
      {"failure, window closes", true, true, true, "NOMETROPPOLUNGO", 0, 64, 1},
      {"failure, window stays", false, true, true, "NOMETROPPOLUNGO", 0, 64, 1},
      {"end asked, window closes", true, true, true, "test", SIGTERM, 0, 0},
  };
  for (const Case& c : cases) {
    TempDir run_dir;
    run_dir.Write("TEST.LOG", Record({}) + Record({}));
    std::unique_ptr<HostFiles> run_files = HostFilesAt(run_dir.path());
    FakeSystem run_system;
    run_system.window_closes_at_end = c.window_closes;
    run_system.pending_signal = c.signal;
    FakeStdHandles out;
    out.input_is_console = c.input_is_console;
    out.output_is_console = c.output_is_console;
    // The same answers are put on standard input and on the keyboard, because the case decides
    // which of the two the run reads.
    out.input = std::string(c.answer) + "\r\n\r\n";
    FakeKeyboard keys;
    keys.Type(std::string(c.answer) + "\r\r");
    keys.after_flush.push_back({'x', 0x2D});
    MemoryDisplay screen;
    Conversion conversion;
    Platform platform{run_system, *run_files, out, screen, keys, con};
    Outcome outcome = RunProgram(platform, conversion);

    // A prompt may land on standard output or on the screen, depending on the redirection;
    // counting over both catches one in the wrong place as well.
    std::string shown = out.output;
    for (int row = 1; row <= screen.screen().height(); ++row) {
      shown += screen.screen().RowText(row) + "\n";
    }
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.name;
    EXPECT_EQ(outcome.signal, c.signal) << c.name;
    EXPECT_EQ(CountOf(shown, "Premere un tasto per tornare al sistema"), c.prompts)
        << c.name << "\n"
        << shown;
    // The prompt's key is the only one that comes after the keys typed ahead were dropped.
    EXPECT_EQ(keys.after_flush.empty() && keys.keys.empty(), c.prompts == 1) << c.name;
    if (c.exit_code == 0 && c.signal == 0) {
      EXPECT_TRUE(run_dir.Exists("TEST.ADI")) << c.name;
    }
  }
}

// The first answer is complete and the second is broken off by Ctrl+C, the key {3, 0x2E}. By then
// the log is open but the ADIF file is not yet created, hence a single close and no TEST.ADI.
TEST_F(LifecycleTest, InterruptionWhileTypingTheNote) {
  std_handles.input_is_console = std_handles.output_is_console = true;
  dir.Write("TEST.LOG", "");
  keyboard.Type("test\rmia no");
  keyboard.keys.push_back({3, 0x2E});
  keyboard.after_flush.push_back({' ', 0x39});
  Outcome outcome = Run();
  // After the key prompt, the process ends as Ctrl+C ends a program of the host.
  EXPECT_EQ(outcome.signal, InterruptionEnd());
  // The mark follows the typed text on the same row: 5 columns of prompt, 6 of text and 14 of mark
  // make 25.
  EXPECT_EQ(display.screen().RowText(6).substr(0, 25), "-->? mia no*Interruzione*");
  EXPECT_NE(Screen().find("Premere un tasto per tornare al sistema"), std::string::npos);
  EXPECT_TRUE(dir.Exists("TEST.LOG"));
  EXPECT_FALSE(dir.Exists("TEST.ADI"));
  // The end closed the log.
  EXPECT_EQ(faults.count(DiskCall::kClose), 1);
}

// Accepts two groups of four hex digits in capitals with a colon between, such as 2421:0021. The
// cast matters because isdigit is undefined for negative values, which a signed char can have.
bool IsLocation(std::string_view text) {
  if (text.size() != 9 || text[4] != ':') return false;
  for (size_t i = 0; i < 9; ++i) {
    if (i != 4 && !std::isdigit(static_cast<unsigned char>(text[i])) &&
        (text[i] < 'A' || text[i] > 'F')) {
      return false;
    }
  }
  return true;
}

// The whole report line of that message, line ends included, or nothing.
std::string ReportLine(const std::string& output, const std::string& message) {
  // The leading line end requires the message to start a line of its own.
  std::string start = "\r\n" + message + kReportTail;
  size_t at = output.find(start);
  if (at == std::string::npos) return {};
  // The 11 characters more are 9 of location and 2 of line end. If the output stops sooner, substr
  // returns less and the checks below turn it down.
  std::string line = output.substr(at, start.size() + 11);
  bool whole = line.ends_with("\r\n") && IsLocation(std::string_view(line).substr(start.size(), 9));
  return whole ? line : std::string();
}

// A disk or device that fails under the ADIF file's write-out at closing.
TEST_F(LifecycleTest, CriticalErrorsBecomeRunTimeErrors) {
  // Each device error has its own message and exit code. Not ready appears twice: with true as
  // second argument it is a timeout, 24, and not 71.
  struct Case {
    dos::Result answer;
    std::string message;
    int exit_code;
  } cases[] = {
      {dos::Result::Critical(dos::kWriteProtected), "Permesso negato", 70},
      {dos::Result::Critical(dos::kUnknownUnit), "Periferica non disponibile", 68},
      {dos::Result::Critical(dos::kNotReady), "Disco non pronto", 71},
      {dos::Result::Critical(dos::kNotReady, true), "Timeout di periferica", 24},
      {dos::Result::Critical(dos::kUnknownMedia), "Errore di supporto del disco", 72},
      {dos::Result::Critical(dos::kOutOfPaper), "Carta esaurita", 27},
      {dos::Result::Critical(dos::kWriteFault), "Difetto di periferica", 25},
      {dos::Result::Critical(dos::kGeneralFailure), "Errore di I/O su periferica", 57},
  };
  for (const Case& c : cases) {
    // A new directory and a new fault disk for each case: the ADIF file of the case before is not
    // there, and writes are counted from one again.
    TempDir run_dir;
    run_dir.Write("TEST.LOG", "");
    HostDisk run_disk(run_dir.path(), con);
    FaultDisk run_faults(run_disk.disk);
    // The cut of the old content comes first, then the write of the text.
    run_faults.FailAt(DiskCall::kWrite, 2, c.answer);
    FakeStdHandles out;
    out.input = "test\r\n\r\n";
    Conversion conversion;
    Platform platform{system, *run_disk.files, out, display, keyboard, con};
    Outcome outcome = RunProgram(platform, run_faults, conversion);
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.message;
    EXPECT_NE(ReportLine(out.output, c.message), "") << c.message << "\n" << out.output;
  }
}

TEST_F(LifecycleTest, SharingViolationIsPermissionDenied) {
  // The first three opens are all refused, so a second or third try would get the same answer. The
  // log does exist, which rules out a missing file as the cause.
  faults.FailAt(DiskCall::kOpen, 1, dos::Result::Error(dos::kAccessDenied, dos::kSharingViolation));
  faults.FailAt(DiskCall::kOpen, 2, dos::Result::Error(dos::kAccessDenied, dos::kSharingViolation));
  faults.FailAt(DiskCall::kOpen, 3, dos::Result::Error(dos::kAccessDenied, dos::kSharingViolation));
  dir.Write("TEST.LOG", "");
  std_handles.input = "test\r\n\r\n";
  Run();
  EXPECT_NE(ReportLine(std_handles.output, "Permesso negato"), "") << std_handles.output;
}

TEST_F(LifecycleTest, FailureWhileEndingGivesASecondReport) {
  // The first record converts; the year of the second is no number and stops the run. Ending it
  // then writes out the text held so far, and that write fails too.
  dir.Write("TEST.LOG", Record({}) + Record({.date = "01/01/.&"}));
  faults.ShortWriteAt(2, 10);  // the write-out at the end, after the cut
  std_handles.input = "test\r\n\r\n";
  Outcome outcome = Run();
  // The first report decides: 13 for the year, not 61 for the closing.
  EXPECT_EQ(outcome.exit_code, 13);
  std::string first = ReportLine(std_handles.output, "Mancata corrispondenza dei tipi");
  std::string second = ReportLine(std_handles.output, "Disco pieno");
  ASSERT_NE(first, "") << std_handles.output;
  ASSERT_NE(second, "") << std_handles.output;
  EXPECT_LT(std_handles.output.find(first), std_handles.output.find(second));
  // The short write took 10 bytes, and these are the first 10 of the header that starts with
  // CONVERSIONE.
  EXPECT_EQ(dir.Read("TEST.ADI"), "CONVERSION");
  // The new ADIF file's creation closes it once; then each file is closed.
  EXPECT_EQ(faults.count(DiskCall::kClose), 3);
}

// The locations are the ones reports have always shown: a change of them is deliberate.
TEST_F(LifecycleTest, EachFailingStatementReportsItsOwnFixedLocation) {
  // Five records make enough text for the second write to come while records are being converted,
  // at 0426:0011. With an empty log the second write comes only at the end, at 2421:003C, so the
  // same message has two locations below.
  const std::string records = Record({}) + Record({}) + Record({}) + Record({}) + Record({});
  struct Case {
    std::string log;
    const char* answers;
    bool adif_is_directory;
    int short_write;  // the nth write that takes only part of its bytes, or 0
    const char* message;
    const char* location;
  };
  // The first four cases fail at one location for different reasons: a bad name, a missing
  // directory or a missing file. In the fifth the input ends before the second answer, and in the
  // sixth a directory already has the ADIF file's name.
  const Case cases[] = {
      {"", "ABCDEFGHIJ\r\n", false, 0, "Nome del file errato", "2421:0021"},
      {"", "A.B\r\n", false, 0, "Nome del file errato", "2421:0021"},
      {"", "NOPE\\X\r\n", false, 0, "Percorso di ricerca non trovato", "2421:0021"},
      {"", "NONE\r\n", false, 0, "File non trovato", "2421:0021"},
      {"", "TEST\r\n", false, 0, "Input oltre la fine del file", "2421:0028"},
      {"", "TEST\r\n\r\n", true, 0, "Errore di accesso al percorso di ricerca del file",
       "2421:002B"},
      {records, "TEST\r\n\r\n", false, 2, "Disco pieno", "0426:0011"},
      {Record({.date = "01/01/.&"}), "TEST\r\n\r\n", false, 0, "Mancata corrispondenza dei tipi",
       "0426:0054"},
      {"", "TEST\r\n\r\n", false, 2, "Disco pieno", "2421:003C"},
  };
  for (const Case& c : cases) {
    TempDir run_dir;
    run_dir.Write("TEST.LOG", c.log);
    if (c.adif_is_directory) std::filesystem::create_directory(run_dir / "TEST.ADI");
    HostDisk run_disk(run_dir.path(), con);
    FaultDisk run_faults(run_disk.disk);
    if (c.short_write > 0) run_faults.ShortWriteAt(c.short_write, 10);
    FakeStdHandles out;
    out.input = c.answers;
    Conversion conversion;
    Platform platform{system, *run_disk.files, out, display, keyboard, con};
    RunProgram(platform, run_faults, conversion);
    std::string line = ReportLine(out.output, c.message);
    // Has to stop the test here: with an empty line the subtraction below would wrap around and
    // substr would throw.
    ASSERT_NE(line, "") << c.answers << out.output;
    // Counted from the end: 9 characters of location before the 2 of the line end.
    EXPECT_EQ(line.substr(line.size() - 11, 9), c.location) << c.message;
  }
}

TEST_F(LifecycleTest, TerminatingSignalEndsBetweenRecords) {
  dir.Write("TEST.LOG", Record({}) + Record({}));
  // The signal is pending before the run starts. The header is still written and all files are
  // closed, but neither of the two records is converted, and no key is waited for.
  system.pending_signal = SIGTERM;
  std_handles.input = "test\r\n\r\n";
  Outcome outcome = Run();
  EXPECT_EQ(outcome.signal, SIGTERM);
  EXPECT_EQ(dir.Read("TEST.ADI"),
            "CONVERSIONE LOG test TIPO KESTREL IN FILE TIPO ADIF\r\n<eoh>\r\n");
  EXPECT_EQ(faults.count(DiskCall::kClose), 3);
  EXPECT_EQ(std_handles.output.find("Premere"), std::string::npos);
}

// The iterator's own descriptor is in the count. It is there in each call, so it cancels out when
// two counts are compared.
size_t OpenDescriptors() {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

// Looking names up in the host's directories, case ignored, opens directories and their
// listings: none stays open after the run, whether the names were found or not.
TEST_F(LifecycleTest, NoDescriptorLeftOpenByTheNameLookUp) {
#ifdef _WIN32
  GTEST_SKIP() << "/proc/self/fd under Wine lists Wine's own descriptors";
#endif
  // The directories and the log are named in a different case from the answers, so a plain open of
  // the typed path would fail on a host that tells cases apart.
  std::filesystem::create_directories(dir / "Logs" / "sub");
  dir.Write("Logs/sub/test.log", Record({}) + Record({}));
  // One run that finds everything, one where the last name is missing (53) and one where a
  // directory is missing (76): the look-up stops at a different depth each time and has to close
  // what it opened.
  const std::pair<const char*, uint16_t> cases[] = {
      {"logs\\SUB\\test\nnota\n", 0},
      {"logs\\sub\\none\n", 53},
      {"logs\\nodir\\test\n", 76},
  };
  for (const auto& [answers, exit_code] : cases) {
    SCOPED_TRACE(answers);
    const size_t before = OpenDescriptors();
    std_handles.input += answers;  // read on from where the run before stopped
    EXPECT_EQ(Run().exit_code, exit_code);
    EXPECT_EQ(OpenDescriptors(), before);
  }
  // The ADIF file goes beside the log, into the existing directories.
  EXPECT_TRUE(dir.Exists("Logs/sub/TEST.ADI"));
}

}  // namespace
}  // namespace kc::test
