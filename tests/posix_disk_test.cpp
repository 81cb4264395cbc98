/*
 * Checks a disk that answers DOS file calls from a host directory, and the table that turns errno
 * values into DOS answers. Each fixture test gets an empty temporary directory as drive C: and a
 * recording console, works through the handles that Open and Create return, and can then look at
 * the directory or console directly to see what really happened. Refusals are compared by kind,
 * code and extended code rather than as plain failures. The errno tests at the end need no disk
 * and call the mapping functions directly.
 */
#include "platform/posix/posix_disk.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/posix/host_errors.hpp"
#include "tests/support/recording_devices.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/unprivileged.hpp"

namespace kc {
namespace {

using dos::Result;

// The disk is built from the directory path and the console, so both must stay declared before it;
// members are constructed in this order and destroyed in reverse.
class PosixDiskTest : public ::testing::Test {
 protected:
  // A failed open is recorded but not fatal, so the test goes on with whatever value the answer
  // holds.
  int OpenOk(std::string_view name, Access access) {
    Result opened = disk.Open(name, access);
    EXPECT_TRUE(opened.ok()) << name << " code " << int{opened.code};
    return static_cast<int>(opened.value);
  }
  // Makes a single read of at most `size` bytes and cuts the string to the count answered, so ""
  // means that nothing was left to read.
  std::string ReadAll(int handle, size_t size = 100) {
    std::string into(size, '\0');
    Result got = disk.Read(handle, into);
    EXPECT_TRUE(got.ok());
    into.resize(static_cast<size_t>(got.value));
    return into;
  }
  Result Write(int handle, std::string_view bytes) {
    return disk.Write(handle, std::span<const char>(bytes.data(), bytes.size()));
  }

  test::TempDir dir;
  test::RecordingCon console;
  PosixDisk disk{dir.path(), console};
};

// The extended code is compared even when the caller leaves it out: an error with an unexpected
// extended code fails against the default 0.
void ExpectError(const Result& answer, uint8_t code, uint8_t extended = 0) {
  EXPECT_EQ(answer.kind, Result::Kind::kError);
  EXPECT_EQ(answer.code, code);
  EXPECT_EQ(answer.extended, extended);
}

TEST_F(PosixDiskTest, ExactNameElseFirstIgnoringCaseInByteOrder) {
  dir.Write("test.LOG", "lower");
  dir.Write("Test.log", "mixed");
  // Both names match ignoring case. 'T' (0x54) comes before 't' (0x74), so Test.log is chosen
  // although test.LOG was written first.
  EXPECT_EQ(ReadAll(OpenOk("C:\\TEST.LOG", Access::kRead)), "mixed");
  dir.Write("TEST.LOG", "exact");
  EXPECT_EQ(ReadAll(OpenOk("C:\\TEST.LOG", Access::kRead)), "exact");
}

TEST_F(PosixDiskTest, NewFilesAreCreatedInUpperCaseAndExistingOnesEmptied) {
  ASSERT_TRUE(disk.Create("C:\\NEW.ADI").ok());
  EXPECT_TRUE(dir.Exists("NEW.ADI"));
  dir.Write("old.adi", "old content");
  ASSERT_TRUE(disk.Create("C:\\OLD.ADI").ok());
  EXPECT_EQ(dir.Read("old.adi"), "");
  EXPECT_FALSE(dir.Exists("OLD.ADI"));
}

// Host names are UTF-8: a DOS name's bytes 128-255 are their code page 437 characters there,
// and only A-Z are matched ignoring case.
TEST_F(PosixDiskTest, BytesAbove127AreTheirCharactersInUtf8) {
  // 0x85 is U+00E0 in code page 437. In these literals a hex escape swallows every hex digit after
  // it, so it must be followed by a character such as '.' or a backslash.
  ASSERT_TRUE(disk.Create("C:\\CITT\x85.ADI").ok());
  EXPECT_TRUE(dir.Exists("CITT\u00e0.ADI"));
  std::filesystem::create_directory(dir / "Caff\u00e8");
  dir.Write("Caff\u00e8/citt\u00e0.log", "found");
  EXPECT_EQ(ReadAll(OpenOk("C:\\CAFF\x8a\\CITT\x85.LOG", Access::kRead)), "found");
  dir.Write("NUMERO\u00b0.LOG", "degree");  // byte 248
  EXPECT_EQ(ReadAll(OpenOk("C:\\NUMERO\xf8.LOG", Access::kRead)), "degree");
  dir.Write("CITT\u00c0.LOG", "capital");  // not in the code page, and not A-Z
  ExpectError(disk.Open("C:\\CITT\x85.LOG", Access::kRead), dos::kFileNotFound);
  dir.Write("CITT\x85.TXT", "not UTF-8");
  ExpectError(disk.Open("C:\\CITT\x85.TXT", Access::kRead), dos::kFileNotFound);
}

TEST_F(PosixDiskTest, DirectoriesAreLookedUpTheSameWay) {
  std::filesystem::create_directories(dir / "Logs" / "y2024");
  dir.Write("Logs/y2024/a.log", "deep");
  EXPECT_EQ(ReadAll(OpenOk("C:\\LOGS/Y2024\\A.LOG", Access::kRead)), "deep");
  ASSERT_TRUE(disk.Create("C:/LOGS\\NEW").ok());
  EXPECT_TRUE(dir.Exists("Logs/NEW"));
}

TEST_F(PosixDiskTest, PathsThatDoNotExist) {
  dir.Write("FILE", "x");
  // A missing last part is file not found; a missing part before it is path not found, as is the
  // regular FILE used as a directory.
  ExpectError(disk.Open("C:\\MISSING", Access::kRead), dos::kFileNotFound);
  ExpectError(disk.Open("C:\\NODIR\\FILE", Access::kRead), dos::kPathNotFound);
  ExpectError(disk.Open("C:\\FILE\\FILE", Access::kRead), dos::kPathNotFound);
  ExpectError(disk.Create("C:\\NODIR\\FILE"), dos::kPathNotFound);
  // FILE exists in the root of C:, but another drive, no file name, a ".." part and a path without
  // a leading separator are all refused as paths.
  ExpectError(disk.Open("D:\\FILE", Access::kRead), dos::kPathNotFound);
  ExpectError(disk.Open("C:\\", Access::kRead), dos::kPathNotFound);
  ExpectError(disk.Open("C:\\..\\FILE", Access::kRead), dos::kPathNotFound);
  ExpectError(disk.Open("C:FILE", Access::kRead), dos::kPathNotFound);
}

TEST_F(PosixDiskTest, EntriesThatAreNotRegularFilesAreAccessDenied) {
  std::filesystem::create_directory(dir / "TEST.ADI");
  // A plain blocking open of a FIFO, for reading or writing alone, waits for the other end. Opened
  // that way, the loop below would hang instead of failing.
  ASSERT_EQ(mkfifo((dir / "PIPE.LOG").c_str(), 0666), 0);
  for (Access access : {Access::kRead, Access::kWrite, Access::kReadWrite}) {
    ExpectError(disk.Open("C:\\TEST.ADI", access), dos::kAccessDenied);
    ExpectError(disk.Open("C:\\PIPE.LOG", access), dos::kAccessDenied);
  }
  ExpectError(disk.Create("C:\\TEST.ADI"), dos::kAccessDenied);
  ExpectError(disk.Create("C:\\PIPE.LOG"), dos::kAccessDenied);
}

TEST_F(PosixDiskTest, WritersHoldAFileAloneAndReadersShareIt) {
  dir.Write("A", "");
  int reader = OpenOk("C:\\A", Access::kRead);
  // A read-write open is granted beside a reader, while the write-only open and the Create below
  // are refused with the sharing code.
  int both = OpenOk("C:\\A", Access::kReadWrite);
  ExpectError(disk.Open("C:\\A", Access::kWrite), dos::kAccessDenied, dos::kSharingViolation);
  ExpectError(disk.Create("C:\\A"), dos::kAccessDenied, dos::kSharingViolation);
  disk.Close(reader);
  disk.Close(both);
  int writer = OpenOk("C:\\A", Access::kWrite);
  ExpectError(disk.Open("C:\\A", Access::kRead), dos::kAccessDenied, dos::kSharingViolation);
  disk.Close(writer);
  disk.Close(OpenOk("C:\\A", Access::kRead));
}

TEST_F(PosixDiskTest, CommitKeepsTheFileAndItsHandle) {
  int file = static_cast<int>(disk.Create("C:\\F").value);
  EXPECT_EQ(Write(file, "hello").value, 5);
  EXPECT_TRUE(disk.Commit(file).ok());
  EXPECT_EQ(Write(file, "!").value, 1);
  EXPECT_TRUE(disk.Commit(file).ok());
  EXPECT_TRUE(disk.Close(file).ok());
  EXPECT_EQ(dir.Read("F"), "hello!");
  int nul = OpenOk("C:\\NUL", Access::kWrite);
  EXPECT_TRUE(disk.Commit(nul).ok());
  disk.Close(nul);
}

TEST_F(PosixDiskTest, EachHandleKeepsItsOwnPointer) {
  int file = static_cast<int>(disk.Create("C:\\F").value);
  EXPECT_EQ(Write(file, "hello").value, 5);
  EXPECT_EQ(disk.MovePointer(file, 1, Seek::kStart).value, 1);
  // Overwrites byte 1, giving "hEllo", and leaves the pointer at 2.
  EXPECT_EQ(Write(file, "E").value, 1);
  EXPECT_EQ(disk.MovePointer(file, 0, Seek::kCurrent).value, 2);
  EXPECT_EQ(disk.MovePointer(file, 0, Seek::kEnd).value, 5);
  EXPECT_EQ(disk.MovePointer(file, -1, Seek::kEnd).value, 4);
  EXPECT_FALSE(disk.MovePointer(file, -10, Seek::kCurrent).ok());
  disk.MovePointer(file, 0, Seek::kStart);
  EXPECT_EQ(ReadAll(file, 3), "hEl");
  EXPECT_EQ(ReadAll(file), "lo");
  EXPECT_EQ(ReadAll(file), "");
  // A write of no bytes sets the file's length to the pointer: at 2, "hEllo" becomes "hE".
  disk.MovePointer(file, 2, Seek::kStart);
  EXPECT_EQ(Write(file, "").value, 0);
  EXPECT_EQ(dir.Read("F"), "hE");
  EXPECT_EQ(disk.MovePointer(file, 100, Seek::kStart).value, 100);
  EXPECT_EQ(ReadAll(file), "");
}

// The one-call read against the move and the read it stands for (the interface's own form).
TEST_F(PosixDiskTest, ReadAtAnswersAsAMoveAndAReadDo) {
  dir.Write("F", "0123456789");
  int one_call = OpenOk("C:\\F", Access::kRead);
  int two_calls = OpenOk("C:\\F", Access::kRead);
  int nul = OpenOk("C:\\NUL", Access::kRead);
  for (int handle : {one_call, nul, 99}) {
    // With a 4-byte buffer on 10 bytes, offset 4 fills it, 8 gives 2 bytes, 10 and 100 give none,
    // and -1 is a move before the start. Handle 99 is not open.
    for (int64_t offset : {0, 4, 8, 10, 100, -1}) {
      SCOPED_TRACE("handle " + std::to_string(handle) + " offset " + std::to_string(offset));
      // Two handles on one file keep the pointers apart, so neither way of reading disturbs the
      // other. NUL and the unknown handle have no twin and serve both calls.
      int other = handle == one_call ? two_calls : handle;
      std::string got(4, '\0');
      std::string expected(4, '\0');
      PositionedRead a = disk.ReadAt(handle, offset, got);
      // The qualified name skips the override and runs the base class's own ReadAt.
      PositionedRead b = disk.Disk::ReadAt(other, offset, expected);
      for (auto [x, y] : {std::pair(a.moved, b.moved), std::pair(a.read, b.read)}) {
        EXPECT_EQ(x.kind, y.kind);
        EXPECT_EQ(x.code, y.code);
        EXPECT_EQ(x.value, y.value);
      }
      EXPECT_EQ(got, expected);
      if (handle == one_call) {
        EXPECT_EQ(disk.MovePointer(handle, 0, Seek::kCurrent).value,
                  disk.MovePointer(other, 0, Seek::kCurrent).value);
      }
    }
  }
}

TEST_F(PosixDiskTest, RefusalsOfTheAccessOpenedAndOfUnknownHandles) {
  dir.Write("R", "r");
  int reader = OpenOk("C:\\R", Access::kRead);
  ExpectError(Write(reader, "x"), dos::kAccessDenied);
  disk.Close(reader);
  for (int handle : {reader, 0, 4, 99}) {
    ExpectError(disk.Close(handle), dos::kInvalidHandle);
    ExpectError(Write(handle, "x"), dos::kInvalidHandle);
    ExpectError(disk.MovePointer(handle, 0, Seek::kStart), dos::kInvalidHandle);
    ExpectError(disk.Commit(handle), dos::kInvalidHandle);
    ExpectError(disk.DeviceInfo(handle), dos::kInvalidHandle);
  }
}

TEST_F(PosixDiskTest, DosDevicesInAnyDirectoryWithAnyExtension) {
  // NODIR does not exist: the device name is recognised without needing the directory, and its
  // extension is ignored.
  int nul = OpenOk("C:\\NODIR\\NUL.LOG", Access::kReadWrite);
  EXPECT_EQ(disk.DeviceInfo(nul).value, dos::kDevCharacter | dos::kDevNul);
  EXPECT_EQ(ReadAll(nul), "");
  EXPECT_EQ(Write(nul, "dropped").value, 7);
  EXPECT_TRUE(disk.SetDeviceInfo(nul, dos::kDevCharacter | dos::kDevBinary).ok());
  EXPECT_NE(disk.DeviceInfo(nul).value & dos::kDevBinary, 0);

  console.typed = "ab";
  int con = static_cast<int>(disk.Create("C:\\con").value);
  EXPECT_NE(disk.DeviceInfo(con).value & dos::kDevConsoleOut, 0);
  EXPECT_EQ(Write(con, "shown\r\n").value, 7);
  EXPECT_EQ(console.written, "shown\r\n");
  EXPECT_EQ(ReadAll(con), "ab");

  for (const char* name :
       {"C:\\PRN", "C:\\AUX.X", "C:\\LPT1.ADI", "C:\\LPT3", "C:\\COM1", "C:\\COM4.LOG"}) {
    SCOPED_TRACE(name);
    int device = OpenOk(name, Access::kWrite);
    // These devices open without error and fail only when written to: a critical error, not ready,
    // marked as coming from a device.
    Result written = Write(device, "x");
    EXPECT_EQ(written.kind, Result::Kind::kCritical);
    EXPECT_EQ(written.code, dos::kNotReady);
    EXPECT_TRUE(written.device);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(PosixDiskTest, NamesThatOnlyLookLikeDevices) {
  // Device names match whole. COM4 and LPT3 are devices above, while COM5 and LPT4 are looked up
  // as ordinary files and not found.
  for (const char* name : {"C:\\NULL", "C:\\CONS", "C:\\LPT4", "C:\\COM5", "C:\\PRN1"}) {
    SCOPED_TRACE(name);
    ExpectError(disk.Open(name, Access::kRead), dos::kFileNotFound);
  }
}

TEST_F(PosixDiskTest, SettingDeviceInformationOfAFileIsRefused) {
  int file = static_cast<int>(disk.Create("C:\\F").value);
  EXPECT_EQ(disk.DeviceInfo(file).value & dos::kDevCharacter, 0);
  EXPECT_FALSE(disk.SetDeviceInfo(file, dos::kDevBinary).ok());
}

TEST_F(PosixDiskTest, OnlyDriveCWithItsRootAsCurrentDirectory) {
  // Drives count from 0 for A:, so 2 is C: and 3 is D:. The root is the empty string, while a
  // drive that is not there gives no value at all.
  EXPECT_EQ(disk.CurrentDrive(), 2);
  EXPECT_EQ(disk.CurrentDirectory(2), "");
  EXPECT_EQ(disk.CurrentDirectory(0), std::nullopt);
  EXPECT_EQ(disk.CurrentDirectory(3), std::nullopt);
}

TEST_F(PosixDiskTest, FileSizeLimitIsAShortWrite) {
  int outcome = test::RunUnprivileged([&] {
    // By default SIGXFSZ ends the process; ignored, it lets the write past the limit fail with
    // EFBIG instead.
    signal(SIGXFSZ, SIG_IGN);
    // The limit holds for the whole process, and an unprivileged process cannot raise a lowered
    // hard limit again.
    rlimit limit{1000, 1000};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
    test::RecordingCon child_console;
    PosixDisk child(dir.path(), child_console);
    auto file = static_cast<int>(child.Create("C:\\FULL").value);
    std::string block(600, 'x');
    std::span<const char> bytes(block.data(), block.size());
    if (child.Write(file, bytes).value != 600) return 2;
    // Only 400 of these 600 bytes fit under 1000. The short count is a success, and so is the next
    // write's count of 0.
    Result second = child.Write(file, bytes);
    if (!second.ok() || second.value != 400) return 3;
    Result third = child.Write(file, bytes);
    return third.ok() && third.value == 0 ? 0 : 4;
  });
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(dir.Read("FULL").size(), 1000u);
}

// One errno from one host call and the whole answer expected. The call matters: ENOENT is file not
// found for an open but path not found for a directory or a create.
struct HostErrorCase {
  HostCall call;
  int error;
  Result::Kind kind;
  uint8_t code;
  uint8_t extended = 0;
};

constexpr auto kError = Result::Kind::kError;
constexpr auto kCritical = Result::Kind::kCritical;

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
    EXPECT_FALSE(answer.device);
  }
}

TEST(HostErrorTest, FullDiskErrorsEndAWriteShort) {
  // EFBIG is what a write past the file size limit gives, so it counts as a full disk and the
  // write ends short.
  for (int error : {ENOSPC, EDQUOT, EFBIG}) EXPECT_TRUE(FillsDisk(error));
  for (int error : {EIO, EACCES, EROFS}) EXPECT_FALSE(FillsDisk(error));
}

}  // namespace
}  // namespace kc
