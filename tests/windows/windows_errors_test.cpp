// The one table from Windows error codes to DOS answers.

#include "platform/windows/windows_errors.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace kc {
namespace {

using dos::Result;

// An answer as one comparable word: kind, code and extended error.
std::string Said(const Result& r) {
  // Indexed by the enumerator's value, so the words must stand in the order of Result::Kind; a new
  // kind needs its word here, or the index runs past the end.
  static constexpr const char* kKinds[] = {"ok", "error", "critical"};
  // Both sides of a comparison go through this text, so a wrong extended error fails the test as
  // surely as a wrong code, and the failure prints all three parts.
  return std::string(kKinds[static_cast<int>(r.kind)]) + " " + std::to_string(r.code) + "/" +
         std::to_string(r.extended);
}

struct Case {
  // The same Windows error can have different answers for different calls: ERROR_IO_DEVICE is a
  // read fault on kRead but a write fault on kWrite and kCommit.
  HostCall call;
  uint32_t error;
  // Error's second argument is the extended error, given where the plain code says too little: a
  // sharing violation and a lock violation are both access denied to the program.
  Result answer;
};

TEST(WindowsErrors, EachCodeIsItsDosAnswer) {
  // Error rows are refusals the program gets back as a code; Critical rows are faults of the drive
  // or its medium. A missing file is path not found on kCreate, since creating does not need the
  // file to exist and only the way to it can be missing. A full disk is access denied on kCreate
  // but insufficient disk space on kCommit.
  const Case cases[] = {
      {HostCall::kOpen, ERROR_FILE_NOT_FOUND, Result::Error(dos::kFileNotFound)},
      {HostCall::kCreate, ERROR_FILE_NOT_FOUND, Result::Error(dos::kPathNotFound)},
      {HostCall::kOpen, ERROR_PATH_NOT_FOUND, Result::Error(dos::kPathNotFound)},
      {HostCall::kCreate, ERROR_INVALID_NAME, Result::Error(dos::kPathNotFound)},
      {HostCall::kOpen, ERROR_FILENAME_EXCED_RANGE, Result::Error(dos::kPathNotFound)},
      {HostCall::kOpen, ERROR_ACCESS_DENIED, Result::Error(dos::kAccessDenied)},
      {HostCall::kCreate, ERROR_ACCESS_DENIED, Result::Error(dos::kAccessDenied)},
      {HostCall::kCreate, ERROR_SHARING_VIOLATION,
       Result::Error(dos::kAccessDenied, dos::kSharingViolation)},
      {HostCall::kWrite, ERROR_LOCK_VIOLATION,
       Result::Error(dos::kAccessDenied, dos::kLockViolation)},
      {HostCall::kOpen, ERROR_TOO_MANY_OPEN_FILES, Result::Error(dos::kTooManyOpenFiles)},
      {HostCall::kCreate, ERROR_DISK_FULL,
       Result::Error(dos::kAccessDenied, dos::kCannotMakeEntry)},
      {HostCall::kCommit, ERROR_HANDLE_DISK_FULL, Result::Error(dos::kInsufficientDiskSpace)},
      {HostCall::kWrite, ERROR_WRITE_PROTECT, Result::Critical(dos::kWriteProtected)},
      {HostCall::kOpen, ERROR_NOT_READY, Result::Critical(dos::kNotReady)},
      {HostCall::kRead, ERROR_WRONG_DISK, Result::Critical(dos::kUnknownMedia)},
      {HostCall::kOpen, ERROR_BAD_UNIT, Result::Critical(dos::kUnknownUnit)},
      {HostCall::kRead, ERROR_CRC, Result::Critical(dos::kReadFault)},
      {HostCall::kRead, ERROR_READ_FAULT, Result::Critical(dos::kReadFault)},
      {HostCall::kWrite, ERROR_WRITE_FAULT, Result::Critical(dos::kWriteFault)},
      {HostCall::kRead, ERROR_IO_DEVICE, Result::Critical(dos::kReadFault)},
      {HostCall::kWrite, ERROR_IO_DEVICE, Result::Critical(dos::kWriteFault)},
      {HostCall::kCommit, ERROR_IO_DEVICE, Result::Critical(dos::kWriteFault)},
      {HostCall::kRead, ERROR_GEN_FAILURE, Result::Critical(dos::kGeneralFailure)},
      // Whatever else Windows refuses is refused as DOS refuses what it may not do.
      {HostCall::kOpen, ERROR_INVALID_PARAMETER, Result::Error(dos::kAccessDenied)},
      {HostCall::kWrite, ERROR_NOT_SUPPORTED, Result::Error(dos::kAccessDenied)},
  };
  for (const Case& c : cases) {
    // The call and the error are printed as numbers, which together pick out the row that failed.
    EXPECT_EQ(Said(WindowsError(c.call, c.error)), Said(c.answer))
        << "call " << static_cast<int>(c.call) << " error " << c.error;
  }
}

// Windows has two codes for a full disk, and both must count. ERROR_NOT_READY is the
// counterexample for write protection because it is a critical answer too, so the kind alone
// cannot decide.
TEST(WindowsErrors, FullDiskAndWriteProtection) {
  EXPECT_TRUE(FillsDisk(ERROR_DISK_FULL));
  EXPECT_TRUE(FillsDisk(ERROR_HANDLE_DISK_FULL));
  EXPECT_FALSE(FillsDisk(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(WriteProtected(ERROR_WRITE_PROTECT));
  EXPECT_FALSE(WriteProtected(ERROR_NOT_READY));
}

}  // namespace
}  // namespace kc
