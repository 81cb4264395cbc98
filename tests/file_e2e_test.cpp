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
#include <filesystem>
#include <string>
#include <vector>

#include "services/message_catalogue.hpp"
#include "tests/support/kestrel_record.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace kc::test {
namespace {

const std::string kFirstPrompt =
    "KESTCONV = Conversione da KESTREL a FORMATO ADIF\r\n\r\n\r\n"
    "File da convertire (Senza estensione .LOG)? ";
const std::string kNotePrompt = "Eventuale nota da inserire (<Invio> per non darne)";

const std::string kBadFileName = "Nome del file errato";
const std::string kPathNotFound = "Percorso di ricerca non trovato";
const std::string kPathAccess = "Errore di accesso al percorso di ricerca del file";
const std::string kPermissionDenied = "Permesso negato";
const std::string kDiskFull = "Disco pieno";
const std::string kBadMode = "Errata modalit\x85 di accesso al file";
const std::string kUnavailable = "Periferica non disponibile";
const std::string kIllegalCall = "Chiamata di funzione non lecita";
const std::string kTimeout = "Timeout di periferica";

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
  return "\r\n" + message + " nel modulo KESTCONV all'indirizzo XXXX:XXXX\r\n";
}

// The output with the hexadecimal digits of every code location turned into X.
std::string Masked(std::string output) {
  const std::string marker = " all'indirizzo ";
  for (size_t at = output.find(marker); at != std::string::npos; at = output.find(marker, at + 1)) {
    size_t place = at + marker.size();
    for (size_t i = place; i < place + 9 && i < output.size(); ++i) {
      if (i != place + 4 && std::isxdigit(static_cast<unsigned char>(output[i]))) output[i] = 'X';
    }
  }
  return output;
}

// The exit status of a failure: the number whose message it reports.
int NumberOf(const std::string& message) {
  for (uint16_t n = 1; n < 256; ++n) {
    if (FailureMessage(n) == message) return n;
  }
  return -1;
}

// Fails at the opening of the source log: the note is never asked for.
void ExpectFailsBeforeTheNote(const RunResult& run, const std::string& base_name,
                              const std::string& message) {
  EXPECT_EQ(run.exit_code, NumberOf(message)) << message;
  EXPECT_EQ(Masked(run.output), kFirstPrompt + base_name + "\r\n" + ReportPattern(message));
}

// Fails after the note was given.
void ExpectFailsAfterTheNote(const RunResult& run, const std::string& base_name,
                             const std::string& message) {
  EXPECT_EQ(run.exit_code, NumberOf(message)) << message;
  std::string dialogue = Transcript(base_name, "nota", 0);
  EXPECT_EQ(Masked(run.output), dialogue + ReportPattern(message));
}

std::string Header(const std::string& base_name) {
  return "CONVERSIONE LOG " + base_name + " TIPO KESTREL IN FILE TIPO ADIF\r\nnota<eoh>\r\n";
}

std::string Records(int count) {
  std::string log;
  for (int i = 0; i < count; ++i) log += Record({.call = "Q" + std::to_string(i)});
  return log;
}

// What a normal run makes of a log.
std::string ConvertedElsewhere(const std::string& log) {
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
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileNames, NamesThatBreakTheRulesFailBeforeAnyFileIsTouched) {
  for (const char* name : {"", "test.x", "abcdefghi", "test\\", "logs/", "c:", "a+b", "te*t",
                           "..\\test", "logs\\..\\..\\test", ".log"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    std::filesystem::create_directory(dir / "LOGS");
    RunResult run = Convert(dir, name);
    ExpectFailsBeforeTheNote(run, name, kBadFileName);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"LOGS"});
  }
}

TEST(FileNames, EightCharactersAreAccepted) {
  TempDir dir;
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

TEST(FileNames, ExistingLowerCaseFilesAreFound) {
  TempDir dir;
  dir.Write("test.log", Records(1));
  dir.Write("Test.Adi", std::string(5000, 'o'));
  RunResult run = Convert(dir, "TEST");
  EXPECT_EQ(run.output, Transcript("TEST", "nota", 1));
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"Test.Adi", "test.log"}));
  EXPECT_EQ(dir.Read("Test.Adi"), ConvertedElsewhere(Records(1)).replace(16, 4, "TEST"));
}

TEST(FileNames, SubdirectoriesWithEitherSeparator) {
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

TEST(FileNames, OtherDrives) {
  TempDir dir;
  ExpectFailsBeforeTheNote(Convert(dir, "d:test"), "d:test", kUnavailable);
  ExpectFailsBeforeTheNote(Convert(dir, "d:\\test"), "d:\\test", kPathNotFound);
  EXPECT_TRUE(Entries(dir).empty());
}

struct OwnDeviceCase {
  const char* name;
  const std::string& message;
};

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
  EXPECT_EQ(run.output, Transcript("con", "nota", 0) + Header("con"));
  EXPECT_TRUE(Entries(dir).empty());
}

TEST(Devices, PrinterIsNeverReady) {
  TempDir dir;
  ExpectFailsAfterTheNote(Convert(dir, "prn"), "prn", kTimeout);
  EXPECT_TRUE(Entries(dir).empty());
}

TEST(FileAccess, ReadOnlySourceLogConverts) {
  TempDir dir;
  dir.Write("TEST.LOG", Records(3));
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
  std::filesystem::create_directory(dir / "TEST.ADI");
  ExpectFailsAfterTheNote(Convert(dir, "test"), "test", kPathAccess);
  EXPECT_EQ(dir.Read("TEST.LOG"), "");
}

TEST(FileAccess, FullDiskKeepsWhatWasWrittenBeforeTheFailingWriteOut) {
  TempDir dir;
  std::string log = Records(200);
  std::string full = ConvertedElsewhere(log);
  ASSERT_GT(full.size(), 9216u + 512u);
  dir.Write("TEST.LOG", log);
  RunResult run = Convert(dir, "test", false, "ulimit -f 9");
  EXPECT_EQ(run.exit_code, NumberOf(kDiskFull));
  EXPECT_EQ(dir.Read("TEST.ADI"), full.substr(0, 9216));
  std::string report = ReportPattern(kDiskFull);
  EXPECT_TRUE(Masked(run.output).ends_with(" \r\n" + report)) << run.output;
  EXPECT_EQ(dir.Read("TEST.LOG"), log);
}

// A run whose standard output nobody reads: once the pipe is full it waits in the record loop,
// holding its files open.
class StalledRun {
 public:
  StalledRun(const TempDir& dir, const std::string& input) {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      dup2(in[0], 0);
      dup2(out[1], 1);
      if (chdir(dir.path().c_str()) != 0) _exit(126);
      signal(SIGPIPE, SIG_DFL);
      execl(KESTCONV_BINARY, KESTCONV_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    output_ = out[0];
    if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
      ADD_FAILURE() << "input not written";
    }
    close(in[1]);
  }
  ~StalledRun() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
  }

  // Reads everything to the end and waits for the exit code.
  int Finish() {
    char buffer[65536];
    while (read(output_, buffer, sizeof buffer) > 0) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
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
  bool held = flock(fd, LOCK_SH | LOCK_NB) != 0;
  close(fd);
  return held;
}

TEST(FileAccess, SecondRunOnTheSameAdifFileIsRefused) {
  TempDir dir;
  std::string log = Records(20000);
  dir.Write("TEST.LOG", log);
  StalledRun first(dir, "test\r\nnota\r\n");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!Held(dir / "TEST.ADI") && std::chrono::steady_clock::now() < deadline) {
    poll(nullptr, 0, 10);
  }
  ASSERT_TRUE(Held(dir / "TEST.ADI"));
  ExpectFailsAfterTheNote(Convert(dir, "test"), "test", kPermissionDenied);
  EXPECT_EQ(first.Finish(), 0);
  EXPECT_EQ(dir.Read("TEST.ADI"), ConvertedElsewhere(log));
}

}  // namespace
}  // namespace kc::test
