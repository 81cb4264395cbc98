/*
 * Writes host files through `dir` and opens or creates them through `disk`, which sees the same
 * directory as drive C:, so that name lookup, creation and error answers are checked from both
 * sides. Where a test needs permissions to count or sets a limit on the process, its steps run in
 * a function given to RunUnprivileged, and the number the function returns comes back as the
 * outcome, 0 meaning success. The last two tests need no disk: they call HostError and FillsDisk
 * directly with errno values.
 */
#include "platform/posix/posix_files.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/memory_display.hpp"
#include "platform/posix/host_errors.hpp"
#include "services/errors/run_error.hpp"
#include "services/files/file_table.hpp"
#include "tests/support/disk_calls.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/host_disk.hpp"
#include "tests/support/recording_devices.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/unprivileged.hpp"

namespace kc {
namespace {

using dos::Result;

class PosixFilesTest : public testing::Test,
                       protected test::DiskOverADirectory,
                       public test::DiskCalls {
 protected:
  // DiskOverADirectory stands before DiskCalls in the base list, so `disk` is already built when
  // it is passed on here. Bases are built in the order of that list, not of this initializer.
  PosixFilesTest() : DiskCalls(disk) {}
};

using test::ExpectError;

TEST_F(PosixFilesTest, ExactNameElseFirstIgnoringCaseInByteOrder) {
  dir.Write("test.LOG", "lower");
  dir.Write("Test.log", "mixed");
  // Neither name is exact, so byte order decides: 'T' is 84 and 't' is 116, which puts Test.log
  // before test.LOG. It is written second, so taking the older file would give "lower".
  EXPECT_EQ(ReadAll(OpenOk("C:\\TEST.LOG", Access::kRead)), "mixed");
  dir.Write("TEST.LOG", "exact");
  EXPECT_EQ(ReadAll(OpenOk("C:\\TEST.LOG", Access::kRead)), "exact");
}

TEST_F(PosixFilesTest, NewFilesAreCreatedInUpperCaseAndExistingOnesEmptied) {
  ASSERT_TRUE(disk.Create("C:\\NEW.ADI").ok());
  EXPECT_TRUE(dir.Exists("NEW.ADI"));
  dir.Write("old.adi", "old content");
  ASSERT_TRUE(disk.Create("C:\\OLD.ADI").ok());
  // The existing file is emptied under the name it has. A new OLD.ADI beside it would leave two
  // host files answering to one DOS name.
  EXPECT_EQ(dir.Read("old.adi"), "");
  EXPECT_FALSE(dir.Exists("OLD.ADI"));
}

// Host names are UTF-8: a DOS name's bytes 128-255 are their code page 437 characters there,
// and only A-Z are matched ignoring case.
TEST_F(PosixFilesTest, BytesAbove127AreTheirCharactersInUtf8) {
  // Byte 0x85 is the small a with a grave accent, U+00E0, which takes two bytes in the host's
  // name.
  ASSERT_TRUE(disk.Create("C:\\CITT\x85.ADI").ok());
  EXPECT_TRUE(dir.Exists("CITT\u00e0.ADI"));
  std::filesystem::create_directory(dir / "Caff\u00e8");
  dir.Write("Caff\u00e8/citt\u00e0.log", "found");
  // Directory names are converted too: 0x8A is the small e with a grave accent. The letters A-Z
  // around it still match in either case.
  EXPECT_EQ(ReadAll(OpenOk("C:\\CAFF\x8a\\CITT\x85.LOG", Access::kRead)), "found");
  dir.Write("NUMERO\u00b0.LOG", "degree");  // byte 248
  EXPECT_EQ(ReadAll(OpenOk("C:\\NUMERO\xf8.LOG", Access::kRead)), "degree");
  // A lookup that folded accented letters would take this capital for byte 0x85 and find the file.
  dir.Write("CITT\u00c0.LOG", "capital");  // not in the code page, and not A-Z
  ExpectError(disk.Open("C:\\CITT\x85.LOG", Access::kRead), dos::kFileNotFound);
  // The host name here holds the bare byte 0x85, which is not valid UTF-8 on its own. Comparing
  // raw bytes would find it; comparing characters must not.
  dir.Write("CITT\x85.TXT", "not UTF-8");
  ExpectError(disk.Open("C:\\CITT\x85.TXT", Access::kRead), dos::kFileNotFound);
}

TEST_F(PosixFilesTest, DirectoriesAreLookedUpTheSameWay) {
  std::filesystem::create_directories(dir / "Logs" / "y2024");
  dir.Write("Logs/y2024/a.log", "deep");
  // Both separators may be mixed in one path, and each part is matched by itself: LOGS finds Logs,
  // then Y2024 finds y2024.
  EXPECT_EQ(ReadAll(OpenOk("C:\\LOGS/Y2024\\A.LOG", Access::kRead)), "deep");
  // Upper case is for the new last part alone; the directory found on the way keeps its spelling,
  // Logs.
  ASSERT_TRUE(disk.Create("C:/LOGS\\NEW").ok());
  EXPECT_TRUE(dir.Exists("Logs/NEW"));
}

TEST_F(PosixFilesTest, EntriesThatAreNotRegularFilesAreAccessDenied) {
  std::filesystem::create_directory(dir / "TEST.ADI");
  // An ordinary open of a FIFO for reading alone waits until a writer comes. No one opens the
  // other end here, so a disk that waited would hang the test instead of answering.
  ASSERT_EQ(mkfifo((dir / "PIPE.LOG").c_str(), 0666), 0);
  for (Access access : {Access::kRead, Access::kWrite, Access::kReadWrite}) {
    ExpectError(disk.Open("C:\\TEST.ADI", access), dos::kAccessDenied);
    ExpectError(disk.Open("C:\\PIPE.LOG", access), dos::kAccessDenied);
  }
  ExpectError(disk.Create("C:\\TEST.ADI"), dos::kAccessDenied);
  ExpectError(disk.Create("C:\\PIPE.LOG"), dos::kAccessDenied);
}

TEST_F(PosixFilesTest, NamesThatOnlyLookLikeDevices) {
  // Each name is a device's name with a letter or digit added, or with a number past the last
  // device (LPT3, COM4). They must go through the ordinary lookup, which finds nothing in the
  // empty directory.
  for (const char* name : {"C:\\NULL", "C:\\CONS", "C:\\LPT4", "C:\\COM5", "C:\\PRN1"}) {
    SCOPED_TRACE(name);
    ExpectError(disk.Open(name, Access::kRead), dos::kFileNotFound);
  }
}

TEST_F(PosixFilesTest, FileSizeLimitIsAShortWrite) {
  int outcome = test::RunUnprivileged([&] {
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write at the
    // limit fails with EFBIG, which the disk can turn into a count.
    signal(SIGXFSZ, SIG_IGN);
    // The hard limit is lowered as well, and an unprivileged process cannot raise it again, so
    // this must stay inside the function and not reach the other tests.
    rlimit limit{1000, 1000};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
    test::RecordingCon child_console;
    test::HostDisk child_host(dir.path(), child_console);
    Disk& child = child_host.disk;
    auto file = static_cast<int>(child.Create("C:\\FULL").value);
    std::string block(600, 'x');
    std::span<const char> bytes(block.data(), block.size());
    if (child.Write(file, bytes).value != 600) return 2;
    // 600 of the 1000 bytes are used, so 400 of this block's 600 fit. The third write finds no
    // room and is still no error: a full disk shows as a count below the one asked for, here 0.
    Result second = child.Write(file, bytes);
    if (!second.ok() || second.value != 400) return 3;
    Result third = child.Write(file, bytes);
    return third.ok() && third.value == 0 ? 0 : 4;
  });
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(dir.Read("FULL").size(), 1000u);
}

// Permissions meet the open steps: a log the user may only read opens as a random file through
// the lesser accesses, and an output file the user may only read is refused.
TEST_F(PosixFilesTest, ReadOnlySourceLogOpensAndReadOnlyOutputFileIsRefused) {
  dir.Write("TEST.LOG", "abc");
  dir.Write("TEST.ADI", "old");
  chmod((dir / "TEST.LOG").c_str(), 0444);
  chmod((dir / "TEST.ADI").c_str(), 0444);
  // Root passes over permission bits, so as root both files would open for writing and the test
  // would show nothing. Mode 0444 lets any user read them.
  int outcome = test::RunUnprivileged([&] {
    test::RecordingCon child_console;
    test::HostDisk child_disk(dir.path(), child_console);
    MemoryDisplay display;
    test::FakeStdHandles std_handles;
    Console screen(display, std_handles);
    FileTable files(child_disk.disk, screen);
    try {
      files.Open("test.log", 1, 64, OpenMode::kRandom);
      // The log holds three bytes and the record length is 64, so reading record 1 also checks
      // that a record cut short by the end of the file raises no RunError.
      files.ReadRecord(1, 1);
    } catch (const RunError&) {
      return 1;
    }
    try {
      files.Open("test.adi", 2, std::nullopt, OpenMode::kOutput);
    } catch (const RunError& e) {
      // The number matters as well as the refusal: another error gives 2, and an open that
      // succeeds falls through to 3.
      return e.number == err::kPathFileAccessError ? 0 : 2;
    }
    return 3;
  });
  EXPECT_EQ(outcome, 0);
}

// One errno from one host call, and the answer expected. A row that leaves out `extended` requires
// it to be 0.
struct HostErrorCase {
  HostCall call;
  int error;
  Result::Kind kind;
  uint8_t code;
  uint8_t extended = 0;
};

constexpr auto kError = Result::Kind::kError;
constexpr auto kCritical = Result::Kind::kCritical;

// The call matters as much as the errno. ENOENT is a missing file on open, but a missing path on
// create, since a new file lacks nothing but its directory. EIO is a read fault on read and open,
// a write fault on write, close and commit. ENOSPC on create is access denied with an extended
// code, while on commit it is insufficient disk space.
const HostErrorCase kHostErrors[] = {
    {HostCall::kOpen, ENOENT, kError, dos::kFileNotFound},
    {HostCall::kDirectory, ENOENT, kError, dos::kPathNotFound},
    {HostCall::kCreate, ENOENT, kError, dos::kPathNotFound},
    {HostCall::kDirectory, ENOTDIR, kError, dos::kPathNotFound},
    {HostCall::kOpen, ENAMETOOLONG, kError, dos::kPathNotFound},
    {HostCall::kCreate, ELOOP, kError, dos::kPathNotFound},
    {HostCall::kOpen, EACCES, kError, dos::kAccessDenied},
    {HostCall::kDirectory, EACCES, kError, dos::kAccessDenied},
    {HostCall::kCreate, EPERM, kError, dos::kAccessDenied},
    {HostCall::kOpen, EISDIR, kError, dos::kAccessDenied},
    {HostCall::kWrite, EACCES, kError, dos::kAccessDenied},
    {HostCall::kLock, EWOULDBLOCK, kError, dos::kAccessDenied, dos::kSharingViolation},
    {HostCall::kOpen, EMFILE, kError, dos::kTooManyOpenFiles},
    {HostCall::kCreate, ENFILE, kError, dos::kTooManyOpenFiles},
    {HostCall::kCreate, ENOSPC, kError, dos::kAccessDenied, dos::kCannotMakeEntry},
    {HostCall::kCreate, EDQUOT, kError, dos::kAccessDenied, dos::kCannotMakeEntry},
    {HostCall::kOpen, EROFS, kCritical, dos::kWriteProtected},
    {HostCall::kCreate, EROFS, kCritical, dos::kWriteProtected},
    {HostCall::kWrite, EROFS, kCritical, dos::kWriteProtected},
    {HostCall::kRead, EIO, kCritical, dos::kReadFault},
    {HostCall::kOpen, EIO, kCritical, dos::kReadFault},
    {HostCall::kWrite, EIO, kCritical, dos::kWriteFault},
    {HostCall::kClose, EIO, kCritical, dos::kWriteFault},
    {HostCall::kCommit, EIO, kCritical, dos::kWriteFault},
    {HostCall::kCommit, ENOSPC, kError, dos::kInsufficientDiskSpace},
    {HostCall::kCommit, EDQUOT, kError, dos::kInsufficientDiskSpace},
    {HostCall::kCommit, EROFS, kCritical, dos::kWriteProtected},
    {HostCall::kRead, ENOMEDIUM, kCritical, dos::kNotReady},
    {HostCall::kOpen, EMEDIUMTYPE, kCritical, dos::kUnknownMedia},
    {HostCall::kWrite, ENXIO, kCritical, dos::kUnknownUnit},
    {HostCall::kOpen, ENODEV, kCritical, dos::kUnknownUnit},
    {HostCall::kRead, EBADF, kError, dos::kAccessDenied},
    {HostCall::kSeek, EOVERFLOW, kError, dos::kAccessDenied},
};

TEST(HostErrorTest, EachErrnoHasItsDosAnswer) {
  for (const HostErrorCase& c : kHostErrors) {
    SCOPED_TRACE(testing::Message() << "call " << static_cast<int>(c.call) << " errno " << c.error);
    Result answer = HostError(c.call, c.error);
    EXPECT_EQ(answer.kind, c.kind);
    EXPECT_EQ(answer.code, c.code);
    EXPECT_EQ(answer.extended, c.extended);
    // The table has no column for `device`, because no answer built from an errno here may set it.
    EXPECT_FALSE(answer.device);
  }
}

TEST(HostErrorTest, FullDiskErrorsEndAWriteShort) {
  // EFBIG belongs with the full-disk errors because it is what a write past the file size limit
  // gives; the short counts in FileSizeLimitIsAShortWrite rest on it.
  for (int error : {ENOSPC, EDQUOT, EFBIG}) EXPECT_TRUE(FillsDisk(error));
  for (int error : {EIO, EACCES, EROFS}) EXPECT_FALSE(FillsDisk(error));
}

}  // namespace
}  // namespace kc
