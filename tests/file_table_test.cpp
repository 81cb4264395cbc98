/*
 * Drives a FileTable against a real temporary directory and compares the run-time error numbers,
 * the count and order of disk calls, and the bytes left in the files. The table talks to a
 * FaultDisk laid over a HostDisk; the fault layer counts calls by kind and can make the nth one
 * fail or write short. Those counts run for the whole life of a disk object, so a planted fault
 * depends on the calls made before it. Output to SCRN: is read back from a redirected console,
 * output to CON from a recording one. The last test checks the mapping of critical errors to
 * numbers directly, with no table or disk.
 */
#include "services/files/file_table.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/memory_display.hpp"
#include "services/errors/critical_errors.hpp"
#include "services/errors/run_error.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/fault_disk.hpp"
#include "tests/support/host_disk.hpp"
#include "tests/support/recording_devices.hpp"
#include "tests/support/temp_dir.hpp"

namespace kc {
namespace {

using dos::Result;
using test::DiskCall;

constexpr auto kRandom = OpenMode::kRandom;
constexpr auto kOutput = OpenMode::kOutput;
constexpr std::optional<int> kNoLength;

// The console of a run whose standard output is redirected: what it prints is in `output`.
class RedirectedConsole {
 public:
  RedirectedConsole() { console.Start(); }
  const std::string& output() const { return std_handles.output; }

  // The console is built from the two members above it, so they have to be declared first; members
  // are constructed in order of declaration.
  MemoryDisplay display;
  test::FakeStdHandles std_handles;
  Console console{display, std_handles};
};

// The run-time error a step raises, 0 when it raises none.
uint16_t ErrorOf(const std::function<void()>& step) {
  // Only RunError is caught. Any other exception passes through and fails the test, so a result of
  // 0 does mean that the step finished.
  try {
    step();
  } catch (const RunError& e) {
    return e.number;
  }
  return 0;
}

class FileTableTest : public ::testing::Test {
 protected:
  // Runs one whole print statement. With kLineEnd, PrintText has already dropped the selection,
  // and the EndStatement that follows adds nothing to the file. When PrintText raises an error,
  // EndStatement is not reached.
  void Print(std::string_view text, Ending ending = Ending::kNone, int number = 2) {
    files.SelectPrintFile(number);
    files.PrintText(text, ending);
    files.EndStatement();
  }
  uint16_t OpenError(std::string_view name, int number, std::optional<int> length, OpenMode mode) {
    return ErrorOf([&] { files.Open(name, number, length, mode); });
  }

  // Each member from here down is built on ones above it: the host disk on the directory, the
  // fault layer on the host disk, the table on the fault layer and the console. Destruction runs
  // the other way, so the directory goes last, after the table.
  test::TempDir dir;
  test::RecordingCon console;
  test::HostDisk host{dir.path(), console};
  test::FaultDisk disk{host.disk};
  RedirectedConsole screen;
  FileTable files{disk, screen.console};
};

// Opening.

TEST_F(FileTableTest, MissingSourceLogIsRefusedAndNothingIsCreated) {
  EXPECT_EQ(OpenError("test.LOG", 1, 64, kRandom), err::kFileNotFound);
  EXPECT_EQ(disk.count(DiskCall::kCreate), 0);
  EXPECT_EQ(disk.open_accesses(), (std::vector{Access::kReadWrite}));
  EXPECT_FALSE(files.AnyOpen());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The first open for writing finds nothing, so the table creates the file, closes that handle and
// opens the name again. That explains two kWrite accesses beside one creation and one close. Later
// tests that count opens or closes on a new output file have to allow for this.
TEST_F(FileTableTest, MissingOutputFileIsCreatedClosedAndOpenedAgain) {
  files.Open("test.ADI", 2, kNoLength, kOutput);
  EXPECT_EQ(disk.count(DiskCall::kCreate), 1);
  EXPECT_EQ(disk.count(DiskCall::kClose), 1);
  EXPECT_EQ(disk.open_accesses(), (std::vector{Access::kWrite, Access::kWrite}));
  Print("x", Ending::kLineEnd);
  files.CloseAll();
  EXPECT_EQ(dir.Read("TEST.ADI"), "x\r\n");
}

// An empty file is a valid random file of length 0; only a missing one is refused.
TEST_F(FileTableTest, EmptySourceLogOpensWithNoRecords) {
  dir.Write("TEST.LOG", "");
  files.Open("test.log", 1, 64, kRandom);
  EXPECT_EQ(files.Length(1), 0);
  files.CloseAll();
  EXPECT_EQ(disk.count(DiskCall::kCreate), 0);
}

// Only an output file that was written is committed to the disk, once, before its closing.
TEST_F(FileTableTest, ClosingCommitsOutputFilesOnly) {
  dir.Write("TEST.LOG", std::string(64, 'r'));
  files.Open("test.log", 1, 64, kRandom);
  files.Open("test.adi", 2, kNoLength, kOutput);
  files.Open("nul", 3, kNoLength, kOutput);
  files.Open("SCRN:", 4, kNoLength, kOutput);
  // Nothing was printed to number 2, yet a commit is still counted, so it does not depend on there
  // being text. The random file, nul and SCRN: add none.
  files.CloseAll();
  EXPECT_EQ(disk.count(DiskCall::kCommit), 1);
}

// Every round opens number 2 again, which works only because the failed closing before it has
// freed the number. The text is already in the file when the commit is refused, so "abc" survives
// each of the three errors.
TEST_F(FileTableTest, RefusedCommitFailsTheClosingAndGivesUpTheFile) {
  struct Case {
    Result answer;
    uint16_t error;
  } cases[] = {
      {Result::Error(dos::kInsufficientDiskSpace), err::kDiskFull},
      {Result::Critical(dos::kWriteFault), err::kDeviceFault},
      {Result::Error(dos::kAccessDenied), err::kPathFileAccessError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int{c.answer.code});
    files.Open("test.adi", 2, kNoLength, kOutput);
    Print("abc");
    // The nth call is counted from the creation of the disk, not from this line, hence the current
    // count plus one: the commits that fail are numbers 1, 2 and 3 over the three rounds.
    disk.FailAt(DiskCall::kCommit, disk.count(DiskCall::kCommit) + 1, c.answer);
    EXPECT_EQ(ErrorOf([&] { files.CloseAll(); }), c.error);
    EXPECT_FALSE(files.AnyOpen());
    EXPECT_EQ(dir.Read("TEST.ADI"), "abc");
  }
}

TEST_F(FileTableTest, ExistingLowerCaseFileIsFound) {
  dir.Write("test.log", std::string(64, 'x'));
  files.Open("TEST.LOG", 1, 64, kRandom);
  EXPECT_EQ(files.Length(1), 64);
  // Found, not made beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Access denied moves a random opening on to the next access: reading and writing, then writing,
// then reading. The third try succeeds here, and the read-only file still yields records: 3 bytes
// from the disk and 61 zeros make up the 64.
TEST_F(FileTableTest, RandomFileDeniedAccessIsTriedForWritingThenForReading) {
  dir.Write("TEST.LOG", "abc");
  disk.FailAt(DiskCall::kOpen, 1, Result::Error(dos::kAccessDenied));
  disk.FailAt(DiskCall::kOpen, 2, Result::Error(dos::kAccessDenied));
  files.Open("test.log", 1, 64, kRandom);
  EXPECT_EQ(disk.open_accesses(), (std::vector{Access::kReadWrite, Access::kWrite, Access::kRead}));
  MappedText all;
  FieldSpec field{64, &all};
  files.MapFields(1, {&field, 1});
  files.ReadRecord(1, 1);
  EXPECT_EQ(all.text(), std::string("abc") + std::string(61, '\0'));
}

TEST_F(FileTableTest, DirectoryBearingTheFileNameIsRefused) {
  std::filesystem::create_directory(dir / "TEST.ADI");
  std::filesystem::create_directory(dir / "TEST.LOG");
  EXPECT_EQ(OpenError("test.adi", 2, kNoLength, kOutput), err::kPathFileAccessError);
  EXPECT_EQ(OpenError("test.log", 1, 64, kRandom), err::kPathFileAccessError);
  EXPECT_FALSE(files.AnyOpen());
}

// A missing directory and a path from the root of d: are both "path not found", while d: followed
// directly by a name is "device unavailable". None of the three gets as far as creating a file.
TEST_F(FileTableTest, MissingDirectoryIsPathNotFound) {
  EXPECT_EQ(OpenError("nodir\\test.log", 1, 64, kRandom), err::kPathNotFound);
  EXPECT_EQ(OpenError("d:\\test.log", 1, 64, kRandom), err::kPathNotFound);
  EXPECT_EQ(OpenError("d:test.log", 1, 64, kRandom), err::kDeviceUnavailable);
  EXPECT_EQ(disk.count(DiskCall::kCreate), 0);
}

// The existing directory keeps its spelling "Logs", the new file gets an upper-case name, and a
// forward slash separates as well as a backslash does.
TEST_F(FileTableTest, SubdirectoriesAreFoundIgnoringCase) {
  std::filesystem::create_directory(dir / "Logs");
  files.Open("logs/test.adi", 2, kNoLength, kOutput);
  Print("x", Ending::kLineEnd);
  files.CloseAll();
  EXPECT_EQ(dir.Read("Logs/TEST.ADI"), "x\r\n");
}

// Both tables work on the same disk, as two runs would. An open output file shuts out a second
// output opening, but two random openings of one file can live side by side.
TEST_F(FileTableTest, OutputFileHeldByAnotherRunIsPermissionDenied) {
  dir.Write("TEST.LOG", "");
  FileTable other(disk, screen.console);
  files.Open("TEST.ADI", 2, kNoLength, kOutput);
  EXPECT_EQ(ErrorOf([&] { other.Open("test.adi", 2, kNoLength, kOutput); }),
            err::kPermissionDenied);
  files.Open("TEST.LOG", 1, 64, kRandom);
  EXPECT_EQ(ErrorOf([&] { other.Open("test.log", 1, 64, kRandom); }), 0);
}

// Most of these calls break several rules at once, and the error raised shows which check comes
// first: the form of the name, then the file number, then the record length. For instance "a+b"
// with number 0 and length 0 reports the name. A bad length counts for output files too, and all
// of this happens before the disk is asked to open anything.
TEST_F(FileTableTest, OpeningChecksComeInOrder) {
  dir.Write("TEST.LOG", "");
  EXPECT_EQ(OpenError("", 0, 0, kRandom), err::kBadFileNameOrNumber);
  EXPECT_EQ(OpenError("a+b", 0, 0, kRandom), err::kBadFileName);
  EXPECT_EQ(OpenError("test.log", 0, 0, kRandom), err::kBadFileNameOrNumber);
  EXPECT_EQ(OpenError("test.log", 256, 0, kRandom), err::kBadFileNameOrNumber);
  EXPECT_EQ(OpenError("test.log", 1, 0, kRandom), err::kIllegalFunctionCall);
  EXPECT_EQ(OpenError("test.log", 1, -1, kOutput), err::kIllegalFunctionCall);
  EXPECT_EQ(disk.count(DiskCall::kOpen), 0);
  files.Open("test.log", 1, 64, kRandom);
  EXPECT_EQ(OpenError("a+b", 1, 64, kRandom), err::kBadFileName);
  // The file other.log does not exist, so this answer also shows that a number in use is noticed
  // before the file is looked for.
  EXPECT_EQ(OpenError("other.log", 1, 64, kRandom), err::kFileAlreadyOpen);
  // A file open at one number cannot be opened for output at another, while the last line shows
  // that a second random opening is allowed.
  EXPECT_EQ(OpenError("TEST.LOG", 2, kNoLength, kOutput), err::kFileAlreadyOpen);
  EXPECT_EQ(OpenError("test.log", 2, 64, kRandom), 0);
}

// The nth call of one kind, counted from 1, is to receive this answer.
struct Fault {
  DiskCall call;
  int nth;
  Result answer;
};

// With file_exists false, an output opening goes through creation, closing and a second open,
// which is how a case reaches those later calls.
struct OpenFaultCase {
  const char* what;
  OpenMode mode;
  bool file_exists;
  std::vector<Fault> faults;
  uint16_t error;
};

// Several of these share the main code kAccessDenied and differ only in the extended code given as
// second argument. The table must look at the extended code to tell them apart: kDenied gives 75,
// kSharing 70, and kNoEntry at creation 67.
const Result kDenied = Result::Error(dos::kAccessDenied);
const Result kSharing = Result::Error(dos::kAccessDenied, dos::kSharingViolation);
const Result kLocked = Result::Error(dos::kAccessDenied, dos::kLockViolation);
const Result kTooMany = Result::Error(dos::kTooManyOpenFiles);
const Result kNoEntry = Result::Error(dos::kAccessDenied, dos::kCannotMakeEntry);
const Result kNotFound = Result::Error(dos::kFileNotFound);
const Result kNoPath = Result::Error(dos::kPathNotFound);

// Error numbers are literals here, so the table pins the values themselves. The same answer can
// give different numbers: kTooMany is 67 for output but 75 for random, and kNoPath is 76 at the
// first open but 67 at the one after creation. Of three refusals the last decides, so denied,
// denied, sharing gives 70. Only a denial leads to another try: in "random denied then other" a
// third open would have succeeded, yet the result is 75.
const OpenFaultCase kOpenFaults[] = {
    {"output denied", kOutput, true, {{DiskCall::kOpen, 1, kDenied}}, 75},
    {"output sharing", kOutput, true, {{DiskCall::kOpen, 1, kSharing}}, 70},
    {"output lock", kOutput, true, {{DiskCall::kOpen, 1, kLocked}}, 70},
    {"output other", kOutput, true, {{DiskCall::kOpen, 1, kTooMany}}, 67},
    {"random other", kRandom, true, {{DiskCall::kOpen, 1, kTooMany}}, 75},
    {"random path", kRandom, true, {{DiskCall::kOpen, 1, kNoPath}}, 76},
    {"output path", kOutput, true, {{DiskCall::kOpen, 1, kNoPath}}, 76},
    {"random denied thrice",
     kRandom,
     true,
     {{DiskCall::kOpen, 1, kDenied}, {DiskCall::kOpen, 2, kDenied}, {DiskCall::kOpen, 3, kDenied}},
     75},
    {"random sharing thrice",
     kRandom,
     true,
     {{DiskCall::kOpen, 1, kDenied}, {DiskCall::kOpen, 2, kDenied}, {DiskCall::kOpen, 3, kSharing}},
     70},
    {"random denied then other",
     kRandom,
     true,
     {{DiskCall::kOpen, 1, kDenied}, {DiskCall::kOpen, 2, kTooMany}},
     75},
    {"creation denied", kOutput, false, {{DiskCall::kCreate, 1, kDenied}}, 75},
    {"creation no entry", kOutput, false, {{DiskCall::kCreate, 1, kNoEntry}}, 67},
    {"creation other output", kOutput, false, {{DiskCall::kCreate, 1, kTooMany}}, 67},
    {"second open not found output", kOutput, false, {{DiskCall::kOpen, 2, kNotFound}}, 67},
    {"second open path", kOutput, false, {{DiskCall::kOpen, 2, kNoPath}}, 67},
    {"random not found", kRandom, false, {{DiskCall::kOpen, 1, kNotFound}}, 53},
    {"random not found, file there", kRandom, true, {{DiskCall::kOpen, 1, kNotFound}}, 53},
    {"second open sharing", kOutput, false, {{DiskCall::kOpen, 2, kSharing}}, 70},
    {"drive not ready", kRandom, true, {{DiskCall::kOpen, 1, Result::Critical(2)}}, 71},
    {"write protected", kOutput, false, {{DiskCall::kCreate, 1, Result::Critical(0)}}, 70},
    {"close after creation", kOutput, false, {{DiskCall::kClose, 1, Result::Critical(7)}}, 72},
};

TEST(OpenFaultTest, EachRefusalHasItsNumber) {
  for (const OpenFaultCase& c : kOpenFaults) {
    SCOPED_TRACE(c.what);
    // Directory, disk and table are new for each case, so that the call counts start at zero and
    // the nth in a fault means the nth call of this opening.
    test::TempDir dir;
    if (c.file_exists) dir.Write("TEST.DAT", "old");
    test::RecordingCon console;
    test::HostDisk host(dir.path(), console);
    test::FaultDisk disk(host.disk);
    for (const Fault& fault : c.faults) disk.FailAt(fault.call, fault.nth, fault.answer);
    RedirectedConsole screen;
    FileTable files(disk, screen.console);
    EXPECT_EQ(ErrorOf([&] { files.Open("test.dat", 3, kNoLength, c.mode); }), c.error);
    EXPECT_FALSE(files.AnyOpen());
    // True when a creation was made and was not itself the call set to fail. Such a file stays on
    // the disk although the opening failed later. Reading faults[0] requires at least one fault in
    // every case.
    bool created = disk.count(DiskCall::kCreate) == 1 && c.faults[0].call != DiskCall::kCreate;
    if (created) {
      EXPECT_TRUE(dir.Exists("TEST.DAT"));
    }
    if (c.file_exists) {
      // Opening an existing file for output does not cut it, so a failed opening leaves the old
      // content whole.
      EXPECT_EQ(dir.Read("TEST.DAT"), "old");
    }
  }
}

// Records and fields.

TEST_F(FileTableTest, RecordsBeyondTheEndReadAsZeros) {
  std::string data(100, 'a');
  // A repeating alphabet makes every position recognisable, so a record read from a wrong offset
  // would not match.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('A' + i % 26);
  dir.Write("TEST.LOG", data);
  files.Open("test.log", 1, 64, kRandom);
  MappedText head;
  MappedText rest;
  std::vector<FieldSpec> fields = {{4, &head}, {60, &rest}};
  files.MapFields(1, fields);
  // Fields hold zeros between mapping and the first read.
  EXPECT_EQ(head.text(), std::string(4, '\0'));
  files.ReadRecord(1, 1);
  EXPECT_EQ(head.text(), "ABCD");
  EXPECT_EQ(std::string(head.text()) + std::string(rest.text()), data.substr(0, 64));
  // Record 2 starts at byte 64 and finds 36 of its 64 bytes, so 28 zeros fill it up. Record 3
  // would start at byte 128, past the end, and is all zeros without an error.
  files.ReadRecord(1, 2);
  EXPECT_EQ(std::string(head.text()) + std::string(rest.text()),
            data.substr(64) + std::string(28, '\0'));
  files.ReadRecord(1, 3);
  EXPECT_EQ(std::string(head.text()) + std::string(rest.text()), std::string(64, '\0'));
}

// The file holds 640 bytes, exactly ten records of 64. Moves are counted from after the opening,
// while the reads are compared as a total, which also shows that opening reads nothing.
TEST_F(FileTableTest, RecordReadIsOneMoveAndOneReadOfTheRecordLength) {
  dir.Write("TEST.LOG", std::string(640, 'r'));
  files.Open("test.log", 1, 64, kRandom);
  int seeks = disk.count(DiskCall::kSeek);
  for (int record = 1; record <= 10; ++record) files.ReadRecord(1, record);
  EXPECT_EQ(disk.count(DiskCall::kSeek) - seeks, 10);
  EXPECT_EQ(disk.count(DiskCall::kRead), 10);
}

TEST_F(FileTableTest, RecordNumbersBelowOneAndTooLargeAreRefused) {
  dir.Write("TEST.LOG", "");
  files.Open("test.log", 1, 64, kRandom);
  EXPECT_EQ(ErrorOf([&] { files.ReadRecord(1, 0); }), err::kBadRecordNumber);
  EXPECT_EQ(ErrorOf([&] { files.ReadRecord(1, -3); }), err::kBadRecordNumber);
  // Number 9 is not open, but the record number is checked first. With a valid record number the
  // same file number is what gets reported, further down.
  EXPECT_EQ(ErrorOf([&] { files.ReadRecord(9, 0); }), err::kBadRecordNumber);
  // The byte offset of this record does not fit in 64 bits, so the number has to be refused before
  // the multiplication can overflow.
  EXPECT_EQ(ErrorOf([&] { files.ReadRecord(1, INT64_MAX); }), err::kBadRecordNumber);
  // Offsets past 32 bits are read like any other.
  EXPECT_EQ(ErrorOf([&] { files.ReadRecord(1, 67'108'865); }), 0);
  EXPECT_EQ(ErrorOf([&] { files.ReadRecord(9, 1); }), err::kBadFileNameOrNumber);
  files.Open("test.adi", 2, kNoLength, kOutput);
  EXPECT_EQ(ErrorOf([&] { files.ReadRecord(2, 1); }), err::kBadFileMode);
}

TEST_F(FileTableTest, ReadAndMoveRefusals) {
  dir.Write("TEST.LOG", std::string(64, 'r'));
  files.Open("test.log", 1, 64, kRandom);
  // The refused move ends this ReadRecord before it reads, so the next call makes read number 1.
  // Refused reads are counted too, which is why the faults below go on with 2 and 3. None of these
  // errors closes the file.
  disk.FailAt(DiskCall::kSeek, 1, Result::Error(1));
  EXPECT_EQ(ErrorOf([&] { files.ReadRecord(1, 1); }), err::kBadRecordNumber);
  disk.FailAt(DiskCall::kRead, 1, kDenied);
  EXPECT_EQ(ErrorOf([&] { files.ReadRecord(1, 1); }), err::kPathFileAccessError);
  disk.FailAt(DiskCall::kRead, 2, kLocked);
  EXPECT_EQ(ErrorOf([&] { files.ReadRecord(1, 1); }), err::kPermissionDenied);
  disk.FailAt(DiskCall::kRead, 3, Result::Critical(dos::kReadFault));
  EXPECT_EQ(ErrorOf([&] { files.ReadRecord(1, 1); }), err::kDeviceIoError);
  EXPECT_TRUE(files.AnyOpen());
}

// Widths may add up to the record length but not beyond: 60 + 5 = 65 overflows 64, 0 + 64 fits,
// and a zero width is accepted. A number that is not open gives the file mode error here, unlike
// in Length and SelectPrintFile. Closing the file empties the texts mapped to it.
TEST_F(FileTableTest, MappingChecks) {
  dir.Write("TEST.LOG", "");
  files.Open("test.log", 1, 64, kRandom);
  files.Open("test.adi", 2, kNoLength, kOutput);
  MappedText a;
  MappedText b;
  std::vector<FieldSpec> negative = {{2, &a}, {-1, &b}};
  std::vector<FieldSpec> too_wide = {{60, &a}, {5, &b}};
  std::vector<FieldSpec> exact = {{0, &a}, {64, &b}};
  EXPECT_EQ(ErrorOf([&] { files.MapFields(1, negative); }), err::kIllegalFunctionCall);
  EXPECT_EQ(ErrorOf([&] { files.MapFields(1, too_wide); }), err::kFieldOverflow);
  EXPECT_EQ(ErrorOf([&] { files.MapFields(2, exact); }), err::kBadFileMode);
  EXPECT_EQ(ErrorOf([&] { files.MapFields(3, exact); }), err::kBadFileMode);
  EXPECT_EQ(ErrorOf([&] { files.MapFields(1, exact); }), 0);
  EXPECT_EQ(a.text().size(), 0u);
  EXPECT_EQ(b.text().size(), 64u);
  files.CloseFile(1);
  EXPECT_EQ(b.text().size(), 0u);
}

TEST_F(FileTableTest, LengthIsThreeMovesAndLeavesThePosition) {
  dir.Write("TEST.LOG", std::string(200, 'r'));
  files.Open("test.log", 1, 64, kRandom);
  int seeks = disk.count(DiskCall::kSeek);
  EXPECT_EQ(files.Length(1), 200);
  EXPECT_EQ(disk.count(DiskCall::kSeek) - seeks, 3);
  EXPECT_EQ(disk.count(DiskCall::kRead), 0);
  EXPECT_EQ(ErrorOf([&] { files.Length(7); }), err::kBadFileNameOrNumber);
  // The first Length used moves 1 to 3 after the opening and Length(7) made none, so move 5 is the
  // second one of the next call.
  disk.FailAt(DiskCall::kSeek, seeks + 5, Result::Error(1));
  EXPECT_EQ(ErrorOf([&] { files.Length(1); }), err::kBadRecordNumber);
}

TEST_F(FileTableTest, LengthOfAnOutputFileWritesItsBufferOut) {
  files.Open("test.adi", 2, kNoLength, kOutput);
  Print("12345");
  EXPECT_EQ(files.Length(2), 5);
  // The leading 0 is a write of no bytes, which under DOS cuts the file at the current position.
  // It is made once, ahead of the first real write, and so takes up write number 1 wherever a disk
  // file is written in these tests.
  EXPECT_EQ(disk.write_sizes(), (std::vector<size_t>{0, 5}));
}

// Output.

TEST_F(FileTableTest, WritesOutInBlocksOf512AndTheRestAtClosing) {
  files.Open("test.adi", 2, kNoLength, kOutput);
  std::string line(98, 'x');
  for (int i = 0; i < 12; ++i) Print(line, Ending::kLineEnd);
  EXPECT_EQ(disk.write_sizes(), (std::vector<size_t>{0, 512, 512}));
  files.CloseAll();
  EXPECT_EQ(disk.write_sizes(), (std::vector<size_t>{0, 512, 512, 176}));
  EXPECT_EQ(dir.Read("TEST.ADI").size(), 1200u);
}

// A buffer that is exactly full, 510 + 2 bytes, is not written yet; it takes one more byte or the
// closing to send it out.
TEST_F(FileTableTest, FiveHundredTwelveBytesGoInOneWriteAtClosing) {
  files.Open("test.adi", 2, kNoLength, kOutput);
  Print(std::string(510, 'x'), Ending::kLineEnd);
  EXPECT_TRUE(disk.write_sizes().empty());
  files.CloseAll();
  EXPECT_EQ(disk.write_sizes(), (std::vector<size_t>{0, 512}));
}

// A selected file stays selected from one PrintText to the next until EndStatement or a line end
// drops it. Neither the end of a statement nor an empty text adds bytes, so the next statement
// continues the open line. Byte 26 goes into a disk file unchanged.
TEST_F(FileTableTest, PrintStatementsGoOnWithOpenLinesAndAddNothing) {
  files.Open("test.adi", 2, kNoLength, kOutput);
  files.SelectPrintFile(2);
  EXPECT_TRUE(files.print_file_selected());
  files.PrintText("a", Ending::kNone);
  files.PrintText("", Ending::kNone);
  files.PrintText("b\x1a", Ending::kNone);
  files.EndStatement();
  EXPECT_FALSE(files.print_file_selected());
  files.SelectPrintFile(2);
  files.PrintText("c", Ending::kLineEnd);
  EXPECT_FALSE(files.print_file_selected());
  Print("", Ending::kLineEnd);
  Print("d");
  files.CloseAll();
  // The literal is split because the hex escape would otherwise take in the following "c" as
  // another digit.
  EXPECT_EQ(dir.Read("TEST.ADI"),
            "ab\x1a"
            "c\r\n\r\nd");
}

TEST_F(FileTableTest, ExistingLongerFileHoldsOnlyTheNewText) {
  dir.Write("TEST.ADI", std::string(3000, 'o'));
  files.Open("test.adi", 2, kNoLength, kOutput);
  Print("new", Ending::kLineEnd);
  // The new text is still in the buffer, so the old 3000 bytes are all there; the cut comes with
  // the first write, here at closing.
  EXPECT_EQ(std::filesystem::file_size(dir / "TEST.ADI"), 3000u);
  files.CloseAll();
  EXPECT_EQ(dir.Read("TEST.ADI"), "new\r\n");
}

// Closing makes the cut even with an empty buffer, otherwise the old 3000 bytes would remain.
TEST_F(FileTableTest, FileIntoWhichNothingWasPrintedIsCutAtClosing) {
  dir.Write("TEST.ADI", std::string(3000, 'o'));
  files.Open("test.adi", 2, kNoLength, kOutput);
  files.CloseAll();
  EXPECT_EQ(dir.Read("TEST.ADI"), "");
}

TEST_F(FileTableTest, SelectingChecks) {
  dir.Write("TEST.LOG", "");
  files.Open("test.log", 1, 64, kRandom);
  EXPECT_EQ(ErrorOf([&] { files.SelectPrintFile(0); }), err::kBadFileNameOrNumber);
  EXPECT_EQ(ErrorOf([&] { files.SelectPrintFile(256); }), err::kBadFileNameOrNumber);
  EXPECT_EQ(ErrorOf([&] { files.SelectPrintFile(2); }), err::kBadFileNameOrNumber);
  EXPECT_EQ(ErrorOf([&] { files.SelectPrintFile(1); }), err::kBadFileMode);
  EXPECT_FALSE(files.print_file_selected());
}

TEST_F(FileTableTest, PartialWriteClosesTheFileKeepingWhatWasWritten) {
  files.Open("test.adi", 2, kNoLength, kOutput);
  // Write 1 is the empty one that cuts the file, so write 2 is the first block of 512, of which
  // 100 bytes are taken.
  disk.ShortWriteAt(2, 100);
  std::string text(600, 'x');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
  EXPECT_EQ(ErrorOf([&] { Print(text); }), err::kDiskFull);
  EXPECT_FALSE(files.AnyOpen());
  EXPECT_FALSE(files.print_file_selected());
  // One close belongs to the creation of the file, the other to the table giving it up after the
  // short write. What was left in the buffer is dropped, and number 2 can be opened again.
  EXPECT_EQ(disk.count(DiskCall::kClose), 2);
  EXPECT_EQ(dir.Read("TEST.ADI"), text.substr(0, 100));
  files.CloseAll();
  EXPECT_EQ(ErrorOf([&] { files.Open("other.adi", 2, kNoLength, kOutput); }), 0);
}

// CloseAll stops at the first error. Number 2 is given up with 4 of its 10 bytes written, number 3
// stays open, and a second CloseAll is needed to write out and close it.
TEST_F(FileTableTest, PartialWriteAtClosingGivesUpTheFile) {
  files.Open("test.adi", 2, kNoLength, kOutput);
  files.Open("other.adi", 3, kNoLength, kOutput);
  Print("abcdefghij");
  Print("second", Ending::kNone, 3);
  disk.ShortWriteAt(2, 4);
  EXPECT_EQ(ErrorOf([&] { files.CloseAll(); }), err::kDiskFull);
  EXPECT_TRUE(files.AnyOpen());
  files.CloseAll();
  EXPECT_FALSE(files.AnyOpen());
  EXPECT_EQ(dir.Read("TEST.ADI"), "abcd");
  EXPECT_EQ(dir.Read("OTHER.ADI"), "second");
}

// Unlike a short write, a refused one leaves the file open. The 513th byte forces the block out;
// after the refusal none of the x's is kept, and the position has not moved, so "y" becomes the
// whole file.
TEST_F(FileTableTest, RefusedWriteLosesItsBytesAndLeavesTheFileOpen) {
  files.Open("test.adi", 2, kNoLength, kOutput);
  disk.FailAt(DiskCall::kWrite, 2, kDenied);
  EXPECT_EQ(ErrorOf([&] { Print(std::string(513, 'x')); }), err::kPathFileAccessError);
  EXPECT_TRUE(files.AnyOpen());
  Print("y");
  files.CloseAll();
  EXPECT_EQ(dir.Read("TEST.ADI"), "y");
}

TEST_F(FileTableTest, CriticalErrorWhileWritingAndClosing) {
  dir.Write("TEST.LOG", "");
  files.Open("test.adi", 2, kNoLength, kOutput);
  files.Open("test.log", 1, 64, kRandom);
  disk.FailAt(DiskCall::kWrite, 2, Result::Critical(dos::kWriteFault));
  EXPECT_EQ(ErrorOf([&] { Print(std::string(513, 'x')); }), err::kDeviceFault);
  // Creating test.adi has already used a close, so the fault is placed relative to the current
  // count. The failed CloseAll leaves something open, and calling it again finishes the work.
  disk.FailAt(DiskCall::kClose, disk.count(DiskCall::kClose) + 1, Result::Critical(2));
  EXPECT_EQ(ErrorOf([&] { files.CloseAll(); }), err::kDiskNotReady);
  EXPECT_TRUE(files.AnyOpen());
  files.CloseAll();
  EXPECT_FALSE(files.AnyOpen());
}

// Devices.

TEST_F(FileTableTest, NulDeviceTakesOutputOneByteAtATimeAndCreatesNoFile) {
  files.Open("nul.adi", 2, kNoLength, kOutput);
  files.Open("NUL.LOG", 1, 64, kRandom);
  EXPECT_EQ(files.Length(1), 0);
  files.SelectPrintFile(2);
  files.PrintText("ab\x1a", Ending::kNone);
  EXPECT_EQ(disk.write_sizes(), (std::vector<size_t>{1}));
  files.EndStatement();
  // Round brackets matter: this is a vector of two elements of value 1, whereas braces would list
  // the elements 2 and 1.
  EXPECT_EQ(disk.write_sizes(), (std::vector<size_t>(2, 1)));
  Print("c", Ending::kLineEnd);
  EXPECT_EQ(disk.write_sizes(), (std::vector<size_t>(5, 1)));
  files.CloseAll();
  EXPECT_EQ(disk.write_sizes().size(), 5u);
  EXPECT_EQ(disk.count(DiskCall::kCreate), 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The last part of the path decides, so "sub" need not exist. Two numbers may be open for output
// on the device at once, and their text arrives in the order printed.
TEST_F(FileTableTest, ConDeviceWritesToTheConsoleWithoutByte26) {
  files.Open("sub\\con.adi", 2, kNoLength, kOutput);
  files.Open("con.adi", 3, kNoLength, kOutput);
  Print("he\x1allo", Ending::kLineEnd);
  Print("!", Ending::kNone, 3);
  EXPECT_EQ(console.written, "hello\r\n!");
  // CON taking 0 bytes raises no error, in contrast to nul in the next test.
  disk.ShortWriteAt(disk.count(DiskCall::kWrite) + 1, 0);
  EXPECT_EQ(ErrorOf([&] { Print("x"); }), 0);
}

TEST_F(FileTableTest, CharacterDeviceThatTakesTooLittleIsAnIoError) {
  files.Open("nul", 2, kNoLength, kOutput);
  disk.ShortWriteAt(1, 0);
  EXPECT_EQ(ErrorOf([&] { Print("x"); }), err::kDeviceIoError);
  disk.FailAt(DiskCall::kWrite, 2, kDenied);
  EXPECT_EQ(ErrorOf([&] { Print("x"); }), err::kDeviceIoError);
  EXPECT_TRUE(files.AnyOpen());
}

// Opening and closing these devices works; the timeout comes with the first print or record read.
// The length is answered as 0 without an error.
TEST_F(FileTableTest, PrinterAndSerialDevicesAreNeverReady) {
  for (const char* name : {"prn.adi", "LPT1", "lpt3.x", "aux", "com1.adi", "COM4.LOG"}) {
    SCOPED_TRACE(name);
    files.Open(name, 2, kNoLength, kOutput);
    EXPECT_EQ(ErrorOf([&] { Print("x"); }), err::kDeviceTimeout);
    files.CloseAll();
  }
  files.Open("prn.log", 1, 64, kRandom);
  EXPECT_EQ(files.Length(1), 0);
  EXPECT_EQ(ErrorOf([&] { files.ReadRecord(1, 1); }), err::kDeviceTimeout);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The device is already open when setting its mode is refused, so the table has to close that
// handle again; the single close counted is this one.
TEST_F(FileTableTest, BinaryModeRefusedLeavesTheNumberFree) {
  disk.FailAt(DiskCall::kSetDeviceInfo, 1, Result::Error(1));
  EXPECT_EQ(OpenError("nul.adi", 2, kNoLength, kOutput), err::kDeviceIoError);
  EXPECT_FALSE(files.AnyOpen());
  EXPECT_EQ(disk.count(DiskCall::kClose), 1);
}

struct OwnDeviceCase {
  std::string name;
  OpenMode mode;
  uint16_t error;
};

// What follows the colon is ignored for SCRN: but checked for COM and LPT before availability:
// "LPT1:ABC" is a bad name, while "LPT1:BIN" and a lone blank get as far as "device unavailable".
// PIPE: is unavailable whatever follows. KYBD: is refused in both modes, CONS: only for random.
const OwnDeviceCase kOwnDevices[] = {
    {"KYBD:.LOG", kRandom, err::kBadFileMode},
    {"kybd:.LOG", kRandom, err::kBadFileMode},
    {"KYBD:", kOutput, err::kBadFileMode},
    {"CONS:.LOG", kRandom, err::kBadFileMode},
    {"cons:.LOG", kRandom, err::kBadFileMode},
    {"CONS:", kOutput, 0},
    {"SCRN:.LOG", kRandom, 0},
    {"scrn:.LOG", kRandom, 0},
    {"COM1:.LOG", kRandom, err::kBadFileName},
    {"com2:.LOG", kRandom, err::kBadFileName},
    {"LPT1:.LOG", kRandom, err::kBadFileName},
    {"lpt2:.LOG", kRandom, err::kBadFileName},
    {"LPT3:.LOG", kRandom, err::kBadFileName},
    {"LPT1:BIN", kOutput, err::kDeviceUnavailable},
    {"LPT1:ABC", kOutput, err::kBadFileName},
    {"lpt2:bin", kOutput, err::kDeviceUnavailable},
    {"LPT1: ", kOutput, err::kDeviceUnavailable},
    {"COM1:", kOutput, err::kDeviceUnavailable},
    {"PIPE:.LOG", kRandom, err::kDeviceUnavailable},
    {"pipe:", kOutput, err::kDeviceUnavailable},
};

TEST_F(FileTableTest, OwnDevicesOpenAsTheirTableSays) {
  for (const OwnDeviceCase& c : kOwnDevices) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OpenError(c.name, 1, c.mode == kRandom ? std::optional(64) : kNoLength, c.mode),
              c.error);
    // Some rows do open number 1, and it must be free again before the next row.
    files.CloseAll();
  }
  EXPECT_EQ(disk.count(DiskCall::kOpen), 0);
  EXPECT_EQ(disk.count(DiskCall::kCreate), 0);
}

// A number in use is refused for the screen as for a file. SCRN: opens in random mode yet behaves
// as output: it can be printed to, but has no length and takes no fields.
TEST_F(FileTableTest, ScreenOpensForOutputAndHasNoLength) {
  dir.Write("A", "");
  EXPECT_EQ(OpenError("a", 1, 64, kRandom), 0);
  EXPECT_EQ(OpenError("SCRN:", 1, 64, kRandom), err::kFileAlreadyOpen);
  files.Open("SCRN:.LOG", 2, 64, kRandom);
  EXPECT_EQ(ErrorOf([&] { files.Length(2); }), err::kIllegalFunctionCall);
  MappedText field;
  FieldSpec one{4, &field};
  EXPECT_EQ(ErrorOf([&] { files.MapFields(2, {&one, 1}); }), err::kBadFileMode);
  Print("on screen", Ending::kLineEnd);
  EXPECT_EQ(screen.output(), "on screen\r\n");
  files.CloseAll();
  EXPECT_FALSE(files.AnyOpen());
}

// Critical errors.

struct CriticalCase {
  Result answer;
  uint16_t error;
};

Result Critical(uint8_t code, bool device = false, uint8_t extended = 0) {
  Result answer = Result::Critical(code, device);
  answer.extended = extended;
  return answer;
}

// A sharing or lock violation in the extended code outranks the main code: code 2 is "disk not
// ready" by itself but "permission denied" with a sharing violation. Codes 2 and 7 also depend on
// the device flag, giving a disk error without it and a device error with it, while 0 and 10 give
// the same number either way.
const CriticalCase kCriticalCases[] = {
    {Critical(2, false, dos::kSharingViolation), err::kPermissionDenied},
    {Critical(12, true, dos::kLockViolation), err::kPermissionDenied},
    {Critical(0), err::kPermissionDenied},
    {Critical(0, true), err::kPermissionDenied},
    {Critical(1), err::kDeviceUnavailable},
    {Critical(9, true), err::kOutOfPaper},
    {Critical(10), err::kDeviceFault},
    {Critical(10, true), err::kDeviceFault},
    {Critical(2), err::kDiskNotReady},
    {Critical(7), err::kDiskMediaError},
    {Critical(2, true), err::kDeviceTimeout},
    {Critical(7, true), err::kDeviceIoError},
    {Critical(11), err::kDeviceIoError},
    {Critical(12), err::kDeviceIoError},
};

TEST(CriticalErrorTest, FirstMatchingRowDecides) {
  for (const CriticalCase& c : kCriticalCases) {
    SCOPED_TRACE(testing::Message() << "code " << int{c.answer.code} << " device "
                                    << c.answer.device << " extended " << int{c.answer.extended});
    EXPECT_EQ(CriticalErrorNumber(c.answer), c.error);
  }
}

}  // namespace
}  // namespace kc
