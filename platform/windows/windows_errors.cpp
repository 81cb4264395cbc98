/*
 * Turns a Win32 error into a DOS result by looking up the pair of failed call and error code in
 * one ordered table. The call matters because the same code can need different answers at
 * different moments. Two small predicates stand beside the table for errors that callers test
 * first, since those may lead to a short count or a second attempt instead of a failure.
 */
#include "platform/windows/windows_errors.hpp"

#include <windows.h>

#include <array>

namespace kc {
namespace {

using dos::Result;

// Calls that look up a name. A missing file on open stops at the row for kOpen alone; on create it
// falls through to the kReaching row and becomes path not found, so those two rows must keep their
// order.
constexpr HostCalls kReaching = Bit(HostCall::kOpen) | Bit(HostCall::kCreate);
constexpr HostCalls kReadingCalls =
    Bit(HostCall::kOpen) | Bit(HostCall::kRead) | Bit(HostCall::kSeek);
// Commit and close belong here because cached data may reach the medium only then. ERROR_IO_DEVICE
// from a commit is thus a write fault, from a seek a read fault.
constexpr HostCalls kWritingCalls =
    Bit(HostCall::kCreate) | Bit(HostCall::kWrite) | Bit(HostCall::kCommit) | Bit(HostCall::kClose);

// Windows keeps DOS's own numbers for the most part; the rest follow the Linux rows by meaning.
// The first row that matches both the error and the call decides.
const std::array<HostErrorRow<uint32_t>, 27> kRows = {{
    {ERROR_FILE_NOT_FOUND, Bit(HostCall::kOpen), Result::Error(dos::kFileNotFound)},
    {ERROR_FILE_NOT_FOUND, kReaching, Result::Error(dos::kPathNotFound)},
    {ERROR_PATH_NOT_FOUND, kReaching, Result::Error(dos::kPathNotFound)},
    {ERROR_INVALID_NAME, kReaching, Result::Error(dos::kPathNotFound)},
    {ERROR_BAD_PATHNAME, kReaching, Result::Error(dos::kPathNotFound)},
    {ERROR_FILENAME_EXCED_RANGE, kReaching, Result::Error(dos::kPathNotFound)},
    {ERROR_DIRECTORY, kReaching, Result::Error(dos::kPathNotFound)},
    {ERROR_ACCESS_DENIED, kAnyCall, Result::Error(dos::kAccessDenied)},
    {ERROR_SHARING_VIOLATION, kAnyCall, Result::Error(dos::kAccessDenied, dos::kSharingViolation)},
    {ERROR_LOCK_VIOLATION, kAnyCall, Result::Error(dos::kAccessDenied, dos::kLockViolation)},
    {ERROR_TOO_MANY_OPEN_FILES, kAnyCall, Result::Error(dos::kTooManyOpenFiles)},
    {ERROR_DISK_FULL, Bit(HostCall::kCreate),
     Result::Error(dos::kAccessDenied, dos::kCannotMakeEntry)},
    {ERROR_HANDLE_DISK_FULL, Bit(HostCall::kCreate),
     Result::Error(dos::kAccessDenied, dos::kCannotMakeEntry)},
    {ERROR_DISK_FULL, Bit(HostCall::kCommit), Result::Error(dos::kInsufficientDiskSpace)},
    {ERROR_HANDLE_DISK_FULL, Bit(HostCall::kCommit), Result::Error(dos::kInsufficientDiskSpace)},
    {ERROR_WRITE_PROTECT, kAnyCall, Result::Critical(dos::kWriteProtected)},
    {ERROR_BAD_UNIT, kAnyCall, Result::Critical(dos::kUnknownUnit)},
    {ERROR_DEV_NOT_EXIST, kAnyCall, Result::Critical(dos::kUnknownUnit)},
    {ERROR_NOT_READY, kAnyCall, Result::Critical(dos::kNotReady)},
    {ERROR_WRONG_DISK, kAnyCall, Result::Critical(dos::kUnknownMedia)},
    {ERROR_UNRECOGNIZED_MEDIA, kAnyCall, Result::Critical(dos::kUnknownMedia)},
    {ERROR_WRITE_FAULT, kAnyCall, Result::Critical(dos::kWriteFault)},
    {ERROR_READ_FAULT, kAnyCall, Result::Critical(dos::kReadFault)},
    {ERROR_CRC, kAnyCall, Result::Critical(dos::kReadFault)},
    {ERROR_IO_DEVICE, kReadingCalls, Result::Critical(dos::kReadFault)},
    {ERROR_IO_DEVICE, kWritingCalls, Result::Critical(dos::kWriteFault)},
    {ERROR_GEN_FAILURE, kAnyCall, Result::Critical(dos::kGeneralFailure)},
}};

}  // namespace

// ERROR_DISK_FULL shows why the call is needed: create answers access denied, commit insufficient
// disk space. Writes test FillsDisk first, as no row pairs that error with kWrite.
Result WindowsError(HostCall call, uint32_t error) {
  return AnswerFor(kRows, call, error);
}

bool FillsDisk(uint32_t error) {
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ||
         error == ERROR_FILE_TOO_LARGE;
}

// Lets an open for reading and writing be retried for reading alone; other calls get the table's
// critical error.
bool WriteProtected(uint32_t error) {
  return error == ERROR_WRITE_PROTECT;
}

}  // namespace kc
