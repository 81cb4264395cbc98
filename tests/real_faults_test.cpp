// Faults a real machine produces, met by the real program end to end: a full file system, a
// read-only directory, a log that shrinks while it is converted, standard output closed or a
// broken pipe, terminating signals at any moment, the terminal closed under the program. Each
// run leaves a well-formed ADIF file up to its last whole line, or ends with a numbered failure,
// and never hangs.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/adif_check.hpp"
#include "tests/support/kestrel_record.hpp"
#include "tests/support/live_run.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/tmux.hpp"

namespace kc::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

const std::string kAnswers = "test\r\nnota\r\n";
const std::string kHeader = "CONVERSIONE LOG test TIPO KESTREL IN FILE TIPO ADIF\r\nnota<eoh>\r\n";
constexpr size_t kRecordLength = 64;

// A few different contacts; a long log repeats them.
std::vector<std::string> Contacts() {
  return {Record({}),
          Record({.mode_code = "CW ", .call = "Q2XYZ", .rst_sent = "599", .rst_rcvd = "579"}),
          Record({.date = "01/02/03", .band_code = "7  ", .comment = "\\MI QRP"}),
          Record({.call = "Q3A", .locator = "------", .qsl_sent_flag = " "}),
          Record({.band_code = "XX ", .mode_code = "ZZZ", .rst_sent = "5NN"})};
}

std::string Log(size_t records) {
  std::vector<std::string> contacts = Contacts();
  std::string log;
  log.reserve(records * kRecordLength);
  for (size_t i = 0; i < records; ++i) log += contacts[i % contacts.size()];
  return log;
}

// The contact lines the program writes for the given records, from a conversion of its own.
std::vector<std::string> LinesOf(const std::vector<std::string>& records) {
  TempDir dir;
  std::string log;
  for (const std::string& r : records) log += r;
  dir.Write("TEST.LOG", log);
  RunResult run = RunKestconv({.cwd = dir.path(), .input = kAnswers});
  EXPECT_EQ(run.exit_code, 0);
  std::string adif = dir.Read("TEST.ADI");
  EXPECT_TRUE(adif.starts_with(kHeader));
  std::vector<std::string> lines;
  size_t at = kHeader.size();
  for (size_t i = 0; i < records.size(); ++i) {
    size_t end = adif.find("<eor>\r\n", at) + 7;
    lines.push_back(adif.substr(at, end - at));
    at = end;
  }
  return lines;
}

// The text a whole conversion of Log(records) gives, as far as `records` lines.
class Reference {
 public:
  Reference() : lines_(LinesOf(Contacts())) {}
  std::string Adif(size_t records) const {
    std::string adif = kHeader;
    for (size_t i = 0; i < records; ++i) adif += lines_[i % lines_.size()];
    return adif;
  }
  const std::string& line(size_t i) const { return lines_[i % lines_.size()]; }

 private:
  std::vector<std::string> lines_;
};

const Reference& Good() {
  static const Reference reference;
  return reference;
}

// Well formed, and nothing but whole lines of the good text.
void ExpectWholeLines(const std::string& adif) {
  AdifFile file = ExamineAdif(adif);
  EXPECT_EQ(file.problem, "");
  EXPECT_EQ(file.tail, "");
  EXPECT_EQ(adif, Good().Adif(file.contacts.size()));
}

// Well formed up to where it was cut, and the beginning of the good text.
void ExpectGoodPrefix(const std::string& adif, size_t records) {
  AdifFile file = ExamineAdif(adif);
  EXPECT_EQ(file.problem, "");
  EXPECT_EQ(adif, Good().Adif(records).substr(0, adif.size()));
}

// The numbered failure report, the last thing on redirected output.
bool EndsWithReport(const std::string& output, const std::string& message) {
  std::regex report("\r\n" + message +
                    " nel modulo KESTCONV all'indirizzo [0-9A-F]{4}:[0-9A-F]{4}\r\n$");
  return std::regex_search(output, report);
}

bool HasReport(const std::string& output) {
  return output.find(" nel modulo KESTCONV all'indirizzo ") != std::string::npos;
}

size_t FileSize(const std::filesystem::path& path) {
  std::error_code error;
  auto size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<size_t>(size);
}

// The state letter of a process ('R', 'S', 'Z', ...); 0 when there is no such process.
char State(int pid) {
  try {
    std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    size_t state = stat.rfind(')') + 2;
    return state < stat.size() ? stat[state] : 0;
  } catch (const std::runtime_error&) {
    return 0;
  }
}

// Also a process that has ended but not yet been waited for.
bool Gone(int pid) {
  if (pid <= 0) return false;
  char state = State(pid);
  return state == 0 || state == 'Z';
}

TEST(FullDisk, FileSizeLimitKeepsTheWriteOutsThatFitted) {
  constexpr size_t kRecords = 60;
  ASSERT_GT(Good().Adif(kRecords).size(), 4096u);
  for (int blocks : {0, 1, 3}) {
    SCOPED_TRACE("ulimit -f " + std::to_string(blocks));
    TempDir dir;
    dir.Write("TEST.LOG", Log(kRecords));
    RunResult run = RunKestconv({.cwd = dir.path(),
                                 .input = kAnswers,
                                 .shell_prefix = "ulimit -f " + std::to_string(blocks)});
    EXPECT_EQ(run.exit_code, 61);
    EXPECT_TRUE(EndsWithReport(run.output, "Disco pieno")) << run.output;
    std::string adif = dir.Read("TEST.ADI");
    EXPECT_EQ(adif.size(), static_cast<size_t>(blocks) * 1024);
    ExpectGoodPrefix(adif, kRecords);
    EXPECT_EQ(dir.Read("TEST.LOG"), Log(kRecords));
  }
}

// A file system of its own, which only root can mount; unmounted whatever the test does.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::string& options) {
    std::filesystem::create_directory(dir_ / "fs");
    mounted_ = mount("tmpfs", (dir_ / "fs").c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) umount2(path().c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  std::filesystem::path path() const { return dir_ / "fs"; }

 private:
  TempDir dir_;
  bool mounted_ = false;
};

TEST(FullDisk, SmallFileSystemFills) {
  SmallFileSystem fs("size=64k");
  if (!fs.mounted()) GTEST_SKIP() << "tmpfs cannot be mounted here";
  constexpr size_t kRecords = 400;
  WriteFile(fs.path() / "TEST.LOG", Log(kRecords));
  RunResult run = RunKestconv({.cwd = fs.path(), .input = kAnswers});
  EXPECT_EQ(run.exit_code, 61);
  EXPECT_TRUE(EndsWithReport(run.output, "Disco pieno")) << run.output;
  std::string adif = ReadFile(fs.path() / "TEST.ADI");
  EXPECT_LT(adif.size(), Good().Adif(kRecords).size());
  ExpectGoodPrefix(adif, kRecords);
  EXPECT_EQ(ReadFile(fs.path() / "TEST.LOG"), Log(kRecords));
}

// No room for one more file: the ADIF file cannot be created.
TEST(FullDisk, NoRoomForTheAdifFile) {
  SmallFileSystem fs("size=64k,nr_inodes=2");
  if (!fs.mounted()) GTEST_SKIP() << "tmpfs cannot be mounted here";
  WriteFile(fs.path() / "TEST.LOG", Log(3));
  RunResult run = RunKestconv({.cwd = fs.path(), .input = kAnswers});
  EXPECT_EQ(run.exit_code, 67);
  EXPECT_EQ(run.output.find("Eventuale nota") == std::string::npos, false);
  EXPECT_TRUE(EndsWithReport(run.output, "Troppi file")) << run.output;
  EXPECT_FALSE(std::filesystem::exists(fs.path() / "TEST.ADI"));
}

TEST(ReadOnlyDirectory, WhatCanAndCannotBeDone) {
  const std::string kAccess = "Errore di accesso al percorso di ricerca del file";
  const std::string kNotFound = "File non trovato";
  struct Case {
    const char* what;
    bool log;
    bool writable_adif;
    const char* failure;  // nothing: the conversion is whole
    int exit_code;
    bool after_note;
  } cases[] = {
      {"the ADIF file cannot be created", true, false, kAccess.c_str(), 75, true},
      {"a missing log is not found, and not created", false, false, kNotFound.c_str(), 53, false},
      {"an ADIF file that is there can be written", true, true, nullptr, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::filesystem::path ro = dir / "ro";
    std::filesystem::create_directory(ro);
    if (c.log) WriteFile(ro / "TEST.LOG", Log(3));
    if (c.writable_adif) {
      WriteFile(ro / "TEST.ADI", std::string(2000, 'x'));
      chmod((ro / "TEST.ADI").c_str(), 0666);
    }
    chmod(ro.c_str(), 0555);
    RunResult run = RunKestconv({.cwd = ro, .input = kAnswers, .unprivileged = true});
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.output.find("Eventuale nota") != std::string::npos, c.after_note) << run.output;
    if (c.failure != nullptr) {
      EXPECT_TRUE(EndsWithReport(run.output, c.failure)) << run.output;
    } else {
      EXPECT_FALSE(HasReport(run.output)) << run.output;
    }
    EXPECT_EQ(std::filesystem::exists(ro / "TEST.ADI"), c.writable_adif);
    if (c.writable_adif) {
      EXPECT_EQ(ReadFile(ro / "TEST.ADI"), Good().Adif(3));
    }
  }
}

// The log is cut short while the run, its output unread, waits in the record loop: the records
// past the new end read as bytes 0, and the record count taken at the start still holds.
TEST(ShrinkingLog, RecordsPastTheNewEndReadAsZeroBytes) {
  constexpr size_t kRecords = 50000;
  constexpr size_t kKept = 1000;
  constexpr size_t kPartial = 10;  // bytes of record kKept + 1 that stay
  const std::string log = Log(kRecords);
  std::vector<std::string> odd = LinesOf(
      {log.substr(kKept * kRecordLength, kPartial) + std::string(kRecordLength - kPartial, '\0'),
       std::string(kRecordLength, '\0')});

  TempDir dir;
  dir.Write("TEST.LOG", log);
  LiveRun run({.cwd = dir.path(), .input = kAnswers});
  ASSERT_TRUE(run.Until([&] { return FileSize(dir / "TEST.ADI") > 0; }, seconds(30), false));
  std::filesystem::resize_file(dir / "TEST.LOG", kKept * kRecordLength + kPartial);
  RunResult result = run.Finish();
  ASSERT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_FALSE(HasReport(result.output));
  EXPECT_TRUE(result.output.ends_with("QSO in lettura: 50000 \r\n"));

  std::string adif = dir.Read("TEST.ADI");
  AdifFile file = ExamineAdif(adif);
  ASSERT_EQ(file.problem, "");
  ASSERT_EQ(file.contacts.size(), kRecords);
  // The lines read before the cut are the good ones; after it, those of the bytes that stayed.
  size_t at = kHeader.size();
  bool cut_seen = false;
  size_t zero_lines = 0;
  for (size_t i = 0; i < kRecords; ++i) {
    const std::string& good = Good().line(i);
    const std::string& after_cut = i == kKept ? odd[0] : odd[1];
    bool is_good = adif.compare(at, good.size(), good) == 0;
    bool is_cut = i >= kKept && adif.compare(at, after_cut.size(), after_cut) == 0;
    ASSERT_TRUE(is_cut || (is_good && !cut_seen)) << "line " << i + 1;
    cut_seen = cut_seen || is_cut;
    if (is_cut && i > kKept) ++zero_lines;
    at += is_cut ? after_cut.size() : good.size();
  }
  EXPECT_EQ(at, adif.size());
  EXPECT_GT(zero_lines, 0u);
}

TEST(StandardOutput, ClosedOutputStillConverts) {
  TempDir dir;
  dir.Write("TEST.LOG", Log(20));
  RunResult result = RunKestconv({.cwd = dir.path(), .input = kAnswers, .close_stdout = true});
  ASSERT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(dir.Read("TEST.ADI"), Good().Adif(20));
  EXPECT_EQ(dir.Read("TEST.LOG"), Log(20));
}

TEST(StandardOutput, BrokenPipeStillConverts) {
  constexpr size_t kRecords = 20000;
  TempDir dir;
  dir.Write("TEST.LOG", Log(kRecords));
  LiveRun run({.cwd = dir.path(), .input = kAnswers});
  ASSERT_TRUE(run.Until(
      [&] { return run.output().find("QSO in lettura: 100 ") != std::string::npos; }, seconds(30)));
  run.CloseOutput();
  RunResult result = run.Finish();
  ASSERT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(dir.Read("TEST.ADI"), Good().Adif(kRecords));
}

// The signal comes once the run has shown a chosen record, or at once; the run ends at the next
// safe point with whole lines, and by that signal.
TEST(Signals, TerminatingSignalsAtAnyMoment) {
  constexpr size_t kRecords = 100000;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<size_t> moment(1, 20000);
  TempDir dir;
  for (int signal : {SIGTERM, SIGHUP}) {
    for (int trial = 0; trial < 4; ++trial) {
      size_t shown = trial == 0 ? 0 : moment(random);
      SCOPED_TRACE("signal " + std::to_string(signal) + " after record " + std::to_string(shown));
      std::filesystem::remove(dir / "TEST.ADI");
      dir.Write("TEST.LOG", Log(kRecords));
      LiveRun run({.cwd = dir.path(), .input = kAnswers});
      std::string progress = "QSO in lettura: " + std::to_string(shown) + " \r\n";
      if (shown > 0) {
        ASSERT_TRUE(run.Until([&] { return run.output().find(progress) != std::string::npos; },
                              seconds(60)));
      }
      run.Signal(signal);
      RunResult result = run.Finish();
      ASSERT_FALSE(result.timed_out);
      EXPECT_EQ(result.signal, signal);
      EXPECT_FALSE(HasReport(result.output));
      if (!dir.Exists("TEST.ADI")) continue;  // it came before the ADIF file was opened
      std::string adif = dir.Read("TEST.ADI");
      ExpectWholeLines(adif);
      const size_t contacts = ExamineAdif(adif).contacts.size();
      EXPECT_GE(contacts, shown);
      EXPECT_LT(contacts, kRecords);
      // The output read to its end holds every byte written: a progress line per contact line.
      const std::string transcript = Transcript("test", "nota", static_cast<long>(contacts));
      EXPECT_EQ(result.output.size(), transcript.size());
      EXPECT_TRUE(result.output == transcript);
    }
  }
}

// Nobody reads the output: once the pipe is full the run is held in a write in the record loop,
// and a signal still ends it.
TEST(Signals, SignalEndsARunWhoseOutputIsNotRead) {
  constexpr size_t kNearlyFull = 60000;  // of the pipe's 65536 bytes
  TempDir dir;
  dir.Write("TEST.LOG", Log(50000));
  LiveRun run({.cwd = dir.path(), .input = kAnswers});
  // The run does nothing but work, so once the pipe is nearly full a sleep is the write.
  ASSERT_TRUE(run.Until([&] { return run.unread() >= kNearlyFull && State(run.pid()) == 'S'; },
                        seconds(30), false));
  run.Signal(SIGTERM);
  EXPECT_TRUE(run.Until([&] { return Gone(run.pid()); }, seconds(10), false));
  RunResult result = run.Finish(seconds(10));
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.signal, SIGTERM);
  ExpectWholeLines(dir.Read("TEST.ADI"));
}

// The pane closed under the program: it ends (through the hang-up) without a hang, and the ADIF
// file holds whole lines.
TEST(TerminalClosed, WhileWaitingForTheName) {
  TempDir dir;
  Tmux tmux(KESTCONV_BINARY, dir.path());
  ASSERT_TRUE(tmux.WaitFor("File da convertire"));
  int pid = tmux.pane_pid();
  tmux.KillPane();
  auto deadline = std::chrono::steady_clock::now() + seconds(10);
  while (!Gone(pid) && std::chrono::steady_clock::now() < deadline) poll(nullptr, 0, 10);
  EXPECT_TRUE(Gone(pid));
  EXPECT_FALSE(dir.Exists("TEST.LOG"));
}

TEST(TerminalClosed, WhileWaitingForTheNote) {
  TempDir dir;
  dir.Write("TEST.LOG", Log(3));
  Tmux tmux(KESTCONV_BINARY, dir.path());
  ASSERT_TRUE(tmux.WaitFor("File da convertire"));
  tmux.Type("test");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("-->"));
  int pid = tmux.pane_pid();
  tmux.KillPane();
  auto deadline = std::chrono::steady_clock::now() + seconds(10);
  while (!Gone(pid) && std::chrono::steady_clock::now() < deadline) poll(nullptr, 0, 10);
  EXPECT_TRUE(Gone(pid));
  EXPECT_EQ(dir.Read("TEST.LOG"), Log(3));
  EXPECT_FALSE(dir.Exists("TEST.ADI"));
}

TEST(TerminalClosed, WhileConverting) {
  constexpr size_t kRecords = 1000000;
  TempDir dir;
  // A log of records of bytes 0, without using the disk for it.
  dir.Write("TEST.LOG", "");
  std::filesystem::resize_file(dir / "TEST.LOG", kRecords * kRecordLength);
  std::string zero_line = LinesOf({std::string(kRecordLength, '\0')})[0];
  Tmux tmux(KESTCONV_BINARY, dir.path());
  ASSERT_TRUE(tmux.WaitFor("File da convertire"));
  tmux.Type("test");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("-->"));
  tmux.Type("nota");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("QSO in lettura"));
  int pid = tmux.pane_pid();
  tmux.KillPane();
  auto deadline = std::chrono::steady_clock::now() + seconds(10);
  while (!Gone(pid) && std::chrono::steady_clock::now() < deadline) poll(nullptr, 0, 10);
  ASSERT_TRUE(Gone(pid));
  std::string adif = dir.Read("TEST.ADI");
  AdifFile file = ExamineAdif(adif);
  EXPECT_EQ(file.problem, "");
  EXPECT_EQ(file.tail, "");
  EXPECT_LT(file.contacts.size(), kRecords);
  std::string expected = kHeader;
  for (size_t i = 0; i < file.contacts.size(); ++i) expected += zero_line;
  EXPECT_EQ(adif, expected);
}

}  // namespace
}  // namespace kc::test
