// The rules every platform's disk keeps, against a real directory: the answers for names that
// lead nowhere, the sharing of files, the handles and their pointers, DOS's own devices.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "tests/support/disk_calls.hpp"
#include "tests/support/host_disk.hpp"
#include "tests/support/recording_devices.hpp"
#include "tests/support/temp_dir.hpp"

namespace kc {
namespace {

using dos::Result;
using test::ExpectError;

class DiskTest : public testing::Test, protected test::DiskOverADirectory, public test::DiskCalls {
 protected:
  // Bases are constructed in the order they are listed, so DiskOverADirectory has to stay ahead of
  // DiskCalls, which is handed its disk here.
  DiskTest() : DiskCalls(disk) {}
};

TEST_F(DiskTest, PathsThatDoNotExist) {
  dir.Write("FILE", "x");
  // Only a missing last part gives "file not found". The other names fail before that part is
  // looked up, and give "path not found".
  ExpectError(disk.Open("C:\\MISSING", Access::kRead), dos::kFileNotFound);
  ExpectError(disk.Open("C:\\NODIR\\FILE", Access::kRead), dos::kPathNotFound);
  ExpectError(disk.Open("C:\\FILE\\FILE", Access::kRead), dos::kPathNotFound);
  ExpectError(disk.Create("C:\\NODIR\\FILE"), dos::kPathNotFound);
  ExpectError(disk.Open("D:\\FILE", Access::kRead), dos::kPathNotFound);
  ExpectError(disk.Open("C:\\", Access::kRead), dos::kPathNotFound);
  // FILE does exist in the root, so this refusal and the next come from the form of the name: a
  // step above the root, then a drive with no backslash after it.
  ExpectError(disk.Open("C:\\..\\FILE", Access::kRead), dos::kPathNotFound);
  ExpectError(disk.Open("C:FILE", Access::kRead), dos::kPathNotFound);
}

TEST_F(DiskTest, WritersHoldAFileAloneAndReadersShareIt) {
  dir.Write("A", "");
  int reader = OpenOk("C:\\A", Access::kRead);
  // A read-write handle may join a reader; it is the write-only open and the creation below that
  // are refused.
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

TEST_F(DiskTest, CommitKeepsTheFileAndItsHandle) {
  int file = static_cast<int>(disk.Create("C:\\F").value);
  EXPECT_EQ(Write(file, "hello").value, 5);
  EXPECT_TRUE(disk.Commit(file).ok());
  // The "!" lands after "hello", which shows that a commit leaves the pointer at 5.
  EXPECT_EQ(Write(file, "!").value, 1);
  EXPECT_TRUE(disk.Commit(file).ok());
  EXPECT_TRUE(disk.Close(file).ok());
  EXPECT_EQ(dir.Read("F"), "hello!");
  int nul = OpenOk("C:\\NUL", Access::kWrite);
  EXPECT_TRUE(disk.Commit(nul).ok());
  disk.Close(nul);
}

TEST_F(DiskTest, EachHandleKeepsItsOwnPointer) {
  int file = static_cast<int>(disk.Create("C:\\F").value);
  EXPECT_EQ(Write(file, "hello").value, 5);
  EXPECT_EQ(disk.MovePointer(file, 1, Seek::kStart).value, 1);
  // Overwrites one byte in place: "hello" becomes "hEllo" and the pointer goes from 1 to 2.
  EXPECT_EQ(Write(file, "E").value, 1);
  EXPECT_EQ(disk.MovePointer(file, 0, Seek::kCurrent).value, 2);
  EXPECT_EQ(disk.MovePointer(file, 0, Seek::kEnd).value, 5);
  EXPECT_EQ(disk.MovePointer(file, -1, Seek::kEnd).value, 4);
  // The pointer is at 4, so this move would reach -6.
  EXPECT_FALSE(disk.MovePointer(file, -10, Seek::kCurrent).ok());
  // A position past the largest one, or before the start, is refused and the pointer stays.
  EXPECT_FALSE(disk.MovePointer(file, std::numeric_limits<int64_t>::max(), Seek::kEnd).ok());
  EXPECT_FALSE(disk.MovePointer(file, std::numeric_limits<int64_t>::min(), Seek::kCurrent).ok());
  EXPECT_EQ(disk.MovePointer(file, 0, Seek::kCurrent).value, 4);
  disk.MovePointer(file, 0, Seek::kStart);
  EXPECT_EQ(ReadAll(file, 3), "hEl");
  EXPECT_EQ(ReadAll(file), "lo");
  EXPECT_EQ(ReadAll(file), "");
  disk.MovePointer(file, 2, Seek::kStart);
  // An empty write cuts the file at the pointer: five bytes become the two of "hE".
  EXPECT_EQ(Write(file, "").value, 0);
  EXPECT_EQ(disk.MovePointer(file, 0, Seek::kEnd).value, 2);
  // A move past the end is accepted, but does not lengthen the file: the read finds nothing and
  // the host file is still "hE" at the end.
  EXPECT_EQ(disk.MovePointer(file, 100, Seek::kStart).value, 100);
  EXPECT_EQ(ReadAll(file), "");
  disk.Close(file);
  EXPECT_EQ(dir.Read("F"), "hE");
}

TEST_F(DiskTest, RefusalsOfTheAccessOpenedAndOfUnknownHandles) {
  dir.Write("R", "r");
  int reader = OpenOk("C:\\R", Access::kRead);
  ExpectError(Write(reader, "x"), dos::kAccessDenied);
  disk.Close(reader);
  // The number in reader belongs to a closed handle by now, so it must be refused like the numbers
  // that were never opened.
  for (int handle : {reader, 0, 4, 99}) {
    ExpectError(disk.Close(handle), dos::kInvalidHandle);
    ExpectError(Write(handle, "x"), dos::kInvalidHandle);
    ExpectError(disk.MovePointer(handle, 0, Seek::kStart), dos::kInvalidHandle);
    ExpectError(disk.Commit(handle), dos::kInvalidHandle);
    ExpectError(disk.DeviceInfo(handle), dos::kInvalidHandle);
  }
}

TEST_F(DiskTest, DosDevicesInAnyDirectoryWithAnyExtension) {
  // NODIR does not exist: a device name is recognised before its directory is looked up, and its
  // extension is ignored.
  int nul = OpenOk("C:\\NODIR\\NUL.LOG", Access::kReadWrite);
  EXPECT_EQ(disk.DeviceInfo(nul).value, dos::kDevCharacter | dos::kDevNul);
  EXPECT_EQ(ReadAll(nul), "");
  // All seven bytes are reported as written although none is kept.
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
    // Opening these devices succeeds; only the write fails, as a critical error marked as a
    // device's.
    int device = OpenOk(name, Access::kWrite);
    Result written = Write(device, "x");
    EXPECT_EQ(written.kind, Result::Kind::kCritical);
    EXPECT_EQ(written.code, dos::kNotReady);
    EXPECT_TRUE(written.device);
  }
  // None of the device names may have left a file on the host.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(DiskTest, SettingDeviceInformationOfAFileIsRefused) {
  int file = static_cast<int>(disk.Create("C:\\F").value);
  EXPECT_EQ(disk.DeviceInfo(file).value & dos::kDevCharacter, 0);
  EXPECT_FALSE(disk.SetDeviceInfo(file, dos::kDevBinary).ok());
}

TEST_F(DiskTest, OnlyDriveCWithItsRootAsCurrentDirectory) {
  // Drives count from 0 here, so 2 is C:, and the root is given as an empty string.
  EXPECT_EQ(disk.CurrentDrive(), 2);
  EXPECT_EQ(disk.CurrentDirectory(2), "");
  EXPECT_EQ(disk.CurrentDirectory(0), std::nullopt);
  EXPECT_EQ(disk.CurrentDirectory(3), std::nullopt);
}

// Bytes at and across 2 GiB and 4 GiB, where an offset of 32 bits turns negative or wraps, in a
// sparse file: each lands where it was written and reads back by a move and a read, and by the
// host file's own read at that offset; the end of the file is past them all.
TEST_F(DiskTest, PositionsPastTwoAndFourGibibytes) {
  // The first tag starts one byte below 2 GiB and the third two bytes below 4 GiB, so both run
  // across the boundary.
  constexpr int64_t kOffsets[] = {(int64_t{1} << 31) - 1, (int64_t{1} << 31) + 64,
                                  (int64_t{1} << 32) - 2, (int64_t{1} << 32) + 64};
  // The text names its own offset, so bytes that landed at a wrapped position would not match.
  const auto tag = [](int64_t offset) { return "@" + std::to_string(offset); };
  // A failed ASSERT leaves only this lambda, not the test.
  const auto put = [&](int handle, int64_t offset, const std::string& bytes) {
    ASSERT_EQ(disk.MovePointer(handle, offset, Seek::kStart).value, offset);
    ASSERT_EQ(Write(handle, bytes).value, static_cast<int64_t>(bytes.size()));
  };
  // get captures this by reference and reads through opened.file, so get may be called only after
  // the host open below has filled it.
  OpenedFile opened;
  const auto get = [&](int handle, int64_t offset, size_t size) {
    EXPECT_EQ(disk.MovePointer(handle, offset, Seek::kStart).value, offset);
    std::string moved_and_read = ReadAll(handle, size);
    std::string at(size, '\0');
    EXPECT_EQ(opened.file->ReadAt(offset, at).value, static_cast<int64_t>(size));
    EXPECT_EQ(at, moved_and_read);
    return moved_and_read;
  };
  int file = static_cast<int>(disk.Create("C:\\BIG").value);
  for (int64_t offset : kOffsets) put(file, offset, tag(offset));
  disk.Close(file);
  // The last tag has 11 bytes, so the end is 4294967360 + 11 = 4294967371.
  const int64_t end = kOffsets[3] + static_cast<int64_t>(tag(kOffsets[3]).size());
  EXPECT_EQ(std::filesystem::file_size(dir / "BIG"), static_cast<uintmax_t>(end));
  int reader = OpenOk("C:\\BIG", Access::kRead);
  ASSERT_TRUE(host.files->Open("C:\\BIG", Access::kRead, Sharing::kShared, false, opened).ok());
  EXPECT_EQ(opened.file->Size().value, end);
  EXPECT_EQ(disk.MovePointer(reader, 0, Seek::kEnd).value, end);
  for (int64_t offset : kOffsets) {
    SCOPED_TRACE(offset);
    EXPECT_EQ(get(reader, offset, tag(offset).size()), tag(offset));
  }
  // The byte at 2 GiB - 2 was never written and reads as zero; the next is the first tag's "@".
  // The explicit length 2 is needed, as the string would otherwise stop at the zero byte.
  EXPECT_EQ(get(reader, (int64_t{1} << 31) - 2, 2), std::string("\0@", 2));
  disk.Close(reader);
}

}  // namespace
}  // namespace kc
