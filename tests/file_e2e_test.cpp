// File names, devices and file failures through the whole program, on real files, with standard
// input and output redirected.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "services/errors/message_catalogue.hpp"
#include "tests/support/kestrel_record.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/shell.hpp"
#include "tests/support/temp_dir.hpp"

namespace kc::test {
namespace {

// The prompt ends without a line end because the typed name is echoed right after it, so callers
// append the name and "\r\n" to get the whole output up to the answer.
const std::string kFirstPrompt =
    "KESTCONV = Conversione da KESTREL a FORMATO ADIF\r\n\r\n\r\n"
    "File da convertire (Senza estensione .LOG)? ";
const std::string kNotePrompt = "Eventuale nota da inserire (<Invio> per non darne)";

// Each message serves twice: as the text expected in the report, and as the key by which NumberOf
// finds the expected exit status. A changed wording in the catalogue therefore breaks both checks.
const std::string kBadFileName = "Nome del file errato";
const std::string kPathNotFound = "Percorso di ricerca non trovato";
const std::string kPathAccess = "Errore di accesso al percorso di ricerca del file";
const std::string kPermissionDenied = "Permesso negato";
const std::string kDiskFull = "Disco pieno";
// The output carries DOS character bytes, so the accented letter is the single byte 0x85 and not
// UTF-8. The space after it ends the hex escape; a following letter from a to f would be taken
// into it.
const std::string kBadMode = "Errata modalit\x85 di accesso al file";
const std::string kUnavailable = "Periferica non disponibile";
const std::string kIllegalCall = "Chiamata di funzione non lecita";
const std::string kTimeout = "Timeout di periferica";
const std::string kNotFound = "File non trovato";

// The input always has both answers; a run that fails at the name just leaves the second unread.
// The note is fixed as "nota", which Header and the transcripts rely on. Tests that depend on file
// modes must pass `unprivileged`, as the superuser is not held back by them.
RunResult Convert(const TempDir& dir, const std::string& base_name, bool unprivileged = false,
                  const std::string& shell_prefix = "") {
  RunOptions options;
  options.cwd = dir.path();
  options.input = base_name + "\r\nnota\r\n";
  options.shell_prefix = shell_prefix;
  options.unprivileged = unprivileged;
  return RunKestconv(options);
}

// The failure report: a line end, the message, the module and the place, a line end; nothing
// after it, as redirected output shows no key prompt.
std::string ReportPattern(const std::string& message) {
  // This is literal text, not a regular expression: it is compared with output that has gone
  // through Masked, where the X digits stand for the varying address.
  return "\r\n" + message + " nel modulo KESTCONV all'indirizzo XXXX:XXXX\r\n";
}

// The output with the hexadecimal digits of every code location turned into X.
std::string Masked(std::string output) {
  // An address is nine characters, four digits on each side of a colon at offset 4: "12AB:00F0"
  // becomes "XXXX:XXXX". A character that is not a hexadecimal digit stays as it is, so a
  // malformed address still fails the comparison.
  const std::string marker = " all'indirizzo ";
  for (size_t at = output.find(marker); at != std::string::npos; at = output.find(marker, at + 1)) {
    size_t place = at + marker.size();
    for (size_t i = place; i < place + 9 && i < output.size(); ++i) {
      // The cast is needed because the output holds bytes above 127, and isxdigit is undefined for
      // negative values.
      if (i != place + 4 && std::isxdigit(static_cast<unsigned char>(output[i]))) output[i] = 'X';
    }
  }
  return output;
}

// The exit status of a failure: the number whose message it reports.
int NumberOf(const std::string& message) {
  // The search stops at the lowest number with that text, within the range an exit status can
  // hold. For "File non trovato" it gives 53. A message missing from the catalogue gives -1, which
  // no exit status equals.
  for (uint16_t n = 1; n < 256; ++n) {
    if (FailureMessage(n) == message) return n;
  }
  return -1;
}

// Fails at the opening of the source log: the note is never asked for.
void ExpectFailsBeforeTheNote(const RunResult& run, const std::string& base_name,
                              const std::string& message) {
  EXPECT_EQ(run.exit_code, NumberOf(message)) << message;
  // Comparing the whole output, not just its end, is what proves that the note prompt never
  // appeared.
  EXPECT_EQ(Masked(run.output), kFirstPrompt + base_name + "\r\n" + ReportPattern(message));
}

// Fails after the note was given.
void ExpectFailsAfterTheNote(const RunResult& run, const std::string& base_name,
                             const std::string& message) {
  EXPECT_EQ(run.exit_code, NumberOf(message)) << message;
  // The transcript is for zero records, so this helper fits only failures that come before the
  // first record is shown. A failure inside the record loop needs its own check, as in the full
  // disk test.
  std::string dialogue = Transcript(base_name, "nota", 0);
  EXPECT_EQ(Masked(run.output), dialogue + ReportPattern(message));
}

// The name appears exactly as typed, with its directory and letter case, not as the file is called
// on the disk.
std::string Header(const std::string& base_name) {
  return "CONVERSIONE LOG " + base_name + " TIPO KESTREL IN FILE TIPO ADIF\r\nnota<eoh>\r\n";
}

// The records differ in their call, Q0, Q1 and so on, so a lost, repeated or swapped record
// changes the converted text.
std::string Records(int count) {
  std::string log;
  for (int i = 0; i < count; ++i) log += Record({.call = "Q" + std::to_string(i)});
  return log;
}

// What a normal run makes of a log.
std::string ConvertedElsewhere(const std::string& log) {
  // The expected text comes from the program itself, so a comparison with it shows that two runs
  // agree, not that the conversion is right. Its header says "test"; a run with another typed name
  // must have that part replaced first.
  TempDir reference;
  reference.Write("TEST.LOG", log);
  RunResult run = Convert(reference, "test");
  EXPECT_EQ(run.exit_code, 0);
  return reference.Read("TEST.ADI");
}

std::vector<std::string> Entries(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order; sorting by bytes makes the lists comparable and puts
  // upper case before lower case. Only the top level is listed, so tests must look into
  // subdirectories separately.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileNames, NamesThatBreakTheRulesFailBeforeAnyFileIsTouched) {
  for (const char* name : {"", "test.x", "abcdefghi", "test\\", "logs/", "c:", "a+b", "te*t",
                           "..\\test", "logs\\..\\..\\test", ".log"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    // With this directory present, "logs/" and "logs\..\..\test" cannot fail merely because a
    // directory is missing. The second climbs one level above the starting directory, as "..\test"
    // does.
    std::filesystem::create_directory(dir / "LOGS");
    RunResult run = Convert(dir, name);
    ExpectFailsBeforeTheNote(run, name, kBadFileName);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"LOGS"});
  }
}

TEST(FileNames, EightCharactersAreAccepted) {
  TempDir dir;
  // An empty log is converted without error, and the ADIF file is then the header alone.
  dir.Write("ABCDEFGH.LOG", "");
  RunResult run = Convert(dir, "abcdefgh");
  EXPECT_EQ(run.output, Transcript("abcdefgh", "nota", 0));
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"ABCDEFGH.ADI", "ABCDEFGH.LOG"}));
  EXPECT_EQ(dir.Read("ABCDEFGH.ADI"), Header("abcdefgh"));
}

TEST(FileNames, LowerCaseNameOpensTheUpperCaseFileAndTheHeaderKeepsIt) {
  TempDir dir;
  dir.Write("TEST.LOG", Records(2));
  RunResult run = Convert(dir, "test");
  EXPECT_EQ(run.output, Transcript("test", "nota", 2));
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"TEST.ADI", "TEST.LOG"}));
  EXPECT_TRUE(dir.Read("TEST.ADI").starts_with(Header("test")));
}

// Existing files are found ignoring the case of A-Z; a name's bytes 128-255 are their characters
// in UTF-8 on the host (byte 133 is "\u00e0"), as Linux shows a file copied from a DOS disk, and
// a new file is made so. The header keeps the name as typed.
TEST(FileNames, ExistingFilesAreFoundByTheirHostSpelling) {
  struct Case {
    std::string typed;
    std::string log;
    std::string old_adif;  // empty: there is none
    // Listed in the order Entries gives, which puts the ADIF file first in both cases: "Test.Adi"
    // sorts before "test.log" because 'T' is less than 't'. The content check below reads
    // entries[0] and depends on this.
    std::vector<std::string> entries;
  } cases[] = {
      {"TEST", "test.log", "Test.Adi", {"Test.Adi", "test.log"}},
      {"citt\x85", "CITT\u00e0.LOG", "", {"CITT\u00e0.ADI", "CITT\u00e0.LOG"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    TempDir dir;
    dir.Write(c.log, Records(1));
    // The old file is longer than the new text of one record, so any part of it left behind would
    // show in the comparison.
    if (!c.old_adif.empty()) dir.Write(c.old_adif, std::string(5000, 'o'));
    RunResult run = Convert(dir, c.typed);
    EXPECT_EQ(run.output, Transcript(c.typed, "nota", 1));
    EXPECT_EQ(Entries(dir), c.entries);
    // The reference header starts with "CONVERSIONE LOG ", 16 bytes, followed by the 4 bytes of
    // "test", which give way to the typed name. For "citt\x85" that is 5 bytes, as the header
    // keeps the DOS byte while the file name on the host is in UTF-8.
    EXPECT_EQ(dir.Read(c.entries[0]), ConvertedElsewhere(Records(1)).replace(16, 4, c.typed));
  }
}

TEST(FileNames, SubdirectoriesWithEitherSeparator) {
  // In the last name the directory x does not exist: "x\.." has to cancel out in the text of the
  // name before the disk is asked. "Logs" also has to match the lower-case directory.
  for (const char* name : {"logs/test", "logs\\test", "Logs\\.\\test", "x\\..\\logs/test"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    std::filesystem::create_directory(dir / "logs");
    dir.Write("logs/TEST.LOG", Records(1));
    RunResult run = Convert(dir, name);
    EXPECT_EQ(run.output, Transcript(name, "nota", 1));
    EXPECT_TRUE(dir.Read("logs/TEST.ADI").starts_with(Header(name)));
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"logs"});
  }
}

TEST(FileNames, MissingDirectoryIsPathNotFound) {
  TempDir dir;
  RunResult run = Convert(dir, "nodir\\test");
  ExpectFailsBeforeTheNote(run, "nodir\\test", kPathNotFound);
  EXPECT_TRUE(Entries(dir).empty());
}

// A mistyped name is refused where the log is opened, before the note; nothing is created or
// changed, not even through a link to a file that is not there.
TEST(FileNames, MissingLogIsNotFoundAndNothingIsCreated) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> setup;
  } cases[] = {
      {"test", [](const TempDir&) {}},
      {"logs\\test", [](const TempDir& d) { std::filesystem::create_directory(d / "logs"); }},
      {"test", [](const TempDir& d) { d.Write("TEST.ADI", "old"); }},
      {"test",
       [](const TempDir& d) { std::filesystem::create_symlink("GONE.LOG", d / "TEST.LOG"); }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    c.setup(dir);
    std::vector<std::string> before = Entries(dir);
    // Three cases share the name "test", so the number of entries helps to tell them apart in a
    // failure message.
    SCOPED_TRACE(c.name + std::string(" among ") + std::to_string(before.size()) + " entries");
    RunResult run = Convert(dir, c.name);
    EXPECT_EQ(Masked(run.output), kFirstPrompt + c.name + "\r\n" + ReportPattern(kNotFound));
    // The number is written out here rather than looked up with NumberOf, so a renumbered
    // catalogue is noticed.
    EXPECT_EQ(run.exit_code, 53);
    // A dangling link is still listed as an entry, so an equal list also shows that its target
    // GONE.LOG was not created.
    EXPECT_EQ(Entries(dir), before);
    if (std::filesystem::exists(dir / "logs")) {
      EXPECT_TRUE(std::filesystem::is_empty(dir / "logs"));
    }
    if (dir.Exists("TEST.ADI")) {
      EXPECT_EQ(dir.Read("TEST.ADI"), "old");
    }
  }
}

TEST(FileNames, OtherDrives) {
  TempDir dir;
  // A name relative to the other drive and one starting at its root fail with different messages,
  // so both forms are tried.
  ExpectFailsBeforeTheNote(Convert(dir, "d:test"), "d:test", kUnavailable);
  ExpectFailsBeforeTheNote(Convert(dir, "d:\\test"), "d:\\test", kPathNotFound);
  EXPECT_TRUE(Entries(dir).empty());
}

struct OwnDeviceCase {
  const char* name;
  // Refers to one of the message constants above, which are initialised first because they come
  // earlier in the same file.
  const std::string& message;
};

// The colon is part of these names. The devices in the later tests are written without one and get
// past the opening of the source log, which none of these do.
const OwnDeviceCase kOwnDevices[] = {
    {"KYBD:", kBadMode},     {"kybd:", kBadMode},     {"CONS:", kBadMode},
    {"Cons:", kBadMode},     {"COM1:", kBadFileName}, {"com2:", kBadFileName},
    {"LPT1:", kBadFileName}, {"lpt2:", kBadFileName}, {"LPT3:", kBadFileName},
    {"PIPE:", kUnavailable}, {"pipe:", kUnavailable}, {"SCRN:", kIllegalCall},
    {"scrn:", kIllegalCall},
};

TEST(Devices, OwnDevicesFailAtTheSourceLog) {
  for (const OwnDeviceCase& c : kOwnDevices) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ExpectFailsBeforeTheNote(Convert(dir, c.name), c.name, c.message);
    EXPECT_TRUE(Entries(dir).empty());
  }
}

TEST(Devices, NulTakesTheHeaderAndCreatesNoFile) {
  // No directory "logs" is made, so the last name also shows that a device is recognised even
  // under a directory that does not exist.
  for (const char* name : {"nul", "NUL", "logs\\nul"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    RunResult run = Convert(dir, name);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, Transcript(name, "nota", 0));
    EXPECT_TRUE(Entries(dir).empty());
  }
}

TEST(Devices, ConShowsTheHeaderOnTheConsole) {
  TempDir dir;
  RunResult run = Convert(dir, "con");
  EXPECT_EQ(run.exit_code, 0);
  // The header follows the complete dialogue because it is too short to fill the output buffer and
  // is written only at the closing.
  EXPECT_EQ(run.output, Transcript("con", "nota", 0) + Header("con"));
  EXPECT_TRUE(Entries(dir).empty());
}

TEST(Devices, PrinterIsNeverReady) {
  TempDir dir;
  // The printer is accepted as the source log, so the failure comes only after the note.
  ExpectFailsAfterTheNote(Convert(dir, "prn"), "prn", kTimeout);
  EXPECT_TRUE(Entries(dir).empty());
}

TEST(FileAccess, ReadOnlySourceLogConverts) {
  TempDir dir;
  dir.Write("TEST.LOG", Records(3));
  // The log is first opened for reading and writing, which this mode refuses; the conversion works
  // because the opening then falls back to other accesses.
  chmod((dir / "TEST.LOG").c_str(), 0444);
  RunResult run = Convert(dir, "test", true);
  EXPECT_EQ(run.output, Transcript("test", "nota", 3));
  EXPECT_EQ(dir.Read("TEST.ADI"), ConvertedElsewhere(Records(3)));
}

TEST(FileAccess, ReadOnlyAdifFileIsRefusedAfterTheNote) {
  TempDir dir;
  dir.Write("TEST.LOG", Records(3));
  dir.Write("TEST.ADI", "old");
  chmod((dir / "TEST.ADI").c_str(), 0444);
  ExpectFailsAfterTheNote(Convert(dir, "test", true), "test", kPathAccess);
  EXPECT_EQ(dir.Read("TEST.ADI"), "old");
}

TEST(FileAccess, DirectoryNamedLikeTheAdifFileIsRefused) {
  TempDir dir;
  // No unprivileged run is needed here: a directory cannot be opened for writing even by the
  // superuser.
  std::filesystem::create_directory(dir / "TEST.ADI");
  dir.Write("TEST.LOG", Records(1));
  ExpectFailsAfterTheNote(Convert(dir, "test"), "test", kPathAccess);
  EXPECT_EQ(dir.Read("TEST.LOG"), Records(1));
}

TEST(FileAccess, FullDiskKeepsWhatWasWrittenBeforeTheFailingWriteOut) {
  TempDir dir;
  std::string log = Records(200);
  std::string full = ConvertedElsewhere(log);
  // The text must pass the limit by more than one buffer of 512 bytes, so that a full write-out
  // fails rather than only the short rest at the closing.
  ASSERT_GT(full.size(), 9216u + 512u);
  dir.Write("TEST.LOG", log);
  // The file size limit plays the full disk. It is 9 blocks of 1024 bytes, 9216 in all, which is
  // exactly 18 write-outs of 512, so the 19th finds no room at all and the file ends on a buffer
  // boundary.
  RunResult run = Convert(dir, "test", false, "ulimit -f 9");
  EXPECT_EQ(run.exit_code, NumberOf(kDiskFull));
  EXPECT_EQ(dir.Read("TEST.ADI"), full.substr(0, 9216));
  std::string report = ReportPattern(kDiskFull);
  // Only the end of the output is compared, since the number of records shown before the failure
  // is not worked out here.
  EXPECT_TRUE(Masked(run.output).ends_with(" \r\n" + report)) << run.output;
  EXPECT_EQ(dir.Read("TEST.LOG"), log);
}

// The system calls of a run that name a file of the directory (strace -y shows each descriptor's
// path), in order, as "call name"; nothing when strace cannot trace here.
std::vector<std::string> TracedFileCalls(const TempDir& dir, const std::string& base_name) {
  std::filesystem::path trace = dir / "trace";
  RunOptions options;
  options.cwd = dir.path();
  options.input = base_name + "\r\nnota\r\n";
  options.run_under = "strace -y -o " + ShellQuote(trace.string()) +
                      " -e trace=openat,pwrite64,write,ftruncate,fsync,fdatasync,syncfs,close";
  options.env = {"ASAN_OPTIONS=detect_leaks=0"};  // LeakSanitizer does not run under ptrace
  RunResult run = RunKestconv(options);
  std::vector<std::string> calls;
  std::ifstream lines(trace);
  // The closing slash limits matches to files inside the directory; a path naming the directory
  // itself does not count.
  std::string prefix = dir.path().string() + "/";
  for (std::string line; std::getline(lines, line);) {
    size_t at = line.find(prefix);
    if (at == std::string::npos) continue;
    // A name ends at '>' when it annotates a descriptor and at a quote when it is an openat
    // argument. The line "fsync(5</tmp/d/TEST.ADI>) = 0" becomes "fsync TEST.ADI".
    size_t end = line.find_first_of(">\"", at);
    std::string name = line.substr(at + prefix.size(), end - at - prefix.size());
    calls.push_back(line.substr(0, line.find('(')) + " " + name);
  }
  // The trace lies in the directory under test, so it is removed before a caller can list the
  // entries.
  std::filesystem::remove(trace);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  return calls;
}

// The ADIF file is put on the disk once, after its last write and before its closing; the log,
// which is only read, is not.
TEST(FileAccess, AdifFileIsCommittedOnceAtItsClosing) {
  // Running strace on a trivial command, rather than looking for the program, also catches systems
  // where it is installed but tracing is forbidden.
  if (std::system("strace -o /dev/null true 2>/dev/null") != 0) GTEST_SKIP() << "no strace";
  TempDir dir;
  dir.Write("TEST.LOG", Records(40));
  std::vector<std::string> calls = TracedFileCalls(dir, "test");
  auto first_sync = std::find(calls.begin(), calls.end(), "fsync TEST.ADI");
  ASSERT_NE(first_sync, calls.end()) << testing::PrintToString(calls);
  // Everything from the first fsync to the end must be just these two calls. This rules out a
  // later write or a second commit, and also requires the log to be closed earlier.
  std::vector<std::string> ending(first_sync, calls.end());
  EXPECT_EQ(ending, (std::vector<std::string>{"fsync TEST.ADI", "close TEST.ADI"}));
  int writes = 0;
  for (const std::string& call : calls) {
    EXPECT_FALSE(call.starts_with("fdatasync") || call.starts_with("syncfs")) << call;
    EXPECT_NE(call, "fsync TEST.LOG");
    if (call == "pwrite64 TEST.ADI") ++writes;
  }
  // With several writes and a single fsync, the commit cannot be happening at each write-out.
  EXPECT_GT(writes, 1);
  EXPECT_EQ(dir.Read("TEST.ADI"), ConvertedElsewhere(Records(40)));
}

// A run whose standard output nobody reads: once the pipe is full it waits in the record loop,
// holding its files open.
class StalledRun {
 public:
  StalledRun(const TempDir& dir, const std::string& input) {
    int in[2];
    int out[2];
    // The close-on-exec flag removes the child's original pipe ends, while the copies made by dup2
    // lack the flag and stay. Without it the child would hold the writing end of its own input and
    // never see that input end.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // A new session has no controlling terminal, so the run cannot reach the terminal of the
      // tests.
      setsid();
      dup2(in[0], 0);
      dup2(out[1], 1);
      if (chdir(dir.path().c_str()) != 0) _exit(126);
      // An ignored signal stays ignored across exec, so the default is restored whatever the test
      // runner had set.
      signal(SIGPIPE, SIG_DFL);
      execl(KESTCONV_BINARY, KESTCONV_BINARY, static_cast<char*>(nullptr));
      // _exit leaves out the exit handlers and buffered output that the child inherited from the
      // test process.
      _exit(127);
    }
    close(in[0]);
    // Finish reads until end of file, which comes only when no writing end is open; this copy
    // would keep it waiting for good.
    close(out[1]);
    output_ = out[0];
    if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
      ADD_FAILURE() << "input not written";
    }
    close(in[1]);
  }
  ~StalledRun() {
    // Covers a test that stops at a failed assertion while the child still waits on the full pipe.
    // The guard matters: kill with -1 would signal every process the user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
  }

  // Reads everything to the end and waits for the exit code.
  int Finish() {
    char buffer[65536];
    // Emptying the pipe is what lets the stalled run go on. Waiting for its exit first would leave
    // both processes waiting for each other.
    while (read(output_, buffer, sizeof buffer) > 0) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    // The process has been collected and its number may be reused, so the destructor must not
    // signal it.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
};

// Whether some process holds a lock on the file.
bool Held(const std::filesystem::path& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A shared request is refused while another open file holds an exclusive lock. LOCK_NB makes it
  // answer at once instead of waiting; a lock obtained here goes away when the descriptor is
  // closed.
  bool held = flock(fd, LOCK_SH | LOCK_NB) != 0;
  close(fd);
  return held;
}

TEST(FileAccess, SecondRunOnTheSameAdifFileIsRefused) {
  TempDir dir;
  // The log must be long enough for the run's output to outgrow the pipe, or the first run would
  // finish before the second one starts.
  std::string log = Records(20000);
  dir.Write("TEST.LOG", log);
  StalledRun first(dir, "test\r\nnota\r\n");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The file does not exist at first, which Held reports as not held, so the loop covers both its
  // creation and its locking. The deadline keeps a run that never gets there from hanging the
  // test.
  while (!Held(dir / "TEST.ADI") && std::chrono::steady_clock::now() < deadline) {
    poll(nullptr, 0, 10);
  }
  ASSERT_TRUE(Held(dir / "TEST.ADI"));
  ExpectFailsAfterTheNote(Convert(dir, "test"), "test", kPermissionDenied);
  EXPECT_EQ(first.Finish(), 0);
  // The first run, let go after the refusal, must still produce the complete text, which shows
  // that the second run changed nothing in the shared file.
  EXPECT_EQ(dir.Read("TEST.ADI"), ConvertedElsewhere(log));
}

}  // namespace
}  // namespace kc::test
