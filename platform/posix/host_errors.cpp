/*
 * Translates a failed host call into a DOS answer by searching one table. Each row pairs an errno
 * with a mask of the calls it covers, so one errno can have different answers for opening,
 * creating or committing. FillsDisk and WriteProtected look at the errno alone, without the table.
 */
#include "platform/posix/host_errors.hpp"

#include <array>
#include <cerrno>

namespace kc {
namespace {

using dos::Result;

// One bit for each call, from 1 for kDirectory to 256 for kClose; the cast leaves room for 16
// calls.
constexpr uint16_t Bit(HostCall call) {
  return static_cast<uint16_t>(1u << static_cast<int>(call));
}

constexpr uint16_t kAnyCall = 0xFFFF;
constexpr uint16_t kReaching =
    Bit(HostCall::kDirectory) | Bit(HostCall::kOpen) | Bit(HostCall::kCreate);
// kLock is in neither the reading nor the writing group, so EIO from a lock matches no row and
// ends as access denied.
constexpr uint16_t kReadingCalls =
    Bit(HostCall::kDirectory) | Bit(HostCall::kOpen) | Bit(HostCall::kRead) | Bit(HostCall::kSeek);
constexpr uint16_t kWritingCalls =
    Bit(HostCall::kCreate) | Bit(HostCall::kWrite) | Bit(HostCall::kCommit) | Bit(HostCall::kClose);

struct HostErrorRow {
  int error;
  uint16_t calls;
  Result answer;
};

// The first row that matches both the errno and the call decides.
const std::array<HostErrorRow, 22> kRows = {{
    {ENOENT, Bit(HostCall::kOpen), Result::Error(dos::kFileNotFound)},
    {ENOENT, kReaching, Result::Error(dos::kPathNotFound)},
    {ENOTDIR, kReaching, Result::Error(dos::kPathNotFound)},
    {ENAMETOOLONG, kReaching, Result::Error(dos::kPathNotFound)},
    {ELOOP, kReaching, Result::Error(dos::kPathNotFound)},
    {EACCES, kAnyCall, Result::Error(dos::kAccessDenied)},
    {EPERM, kAnyCall, Result::Error(dos::kAccessDenied)},
    {EISDIR, kAnyCall, Result::Error(dos::kAccessDenied)},
    {EWOULDBLOCK, Bit(HostCall::kLock), Result::Error(dos::kAccessDenied, dos::kSharingViolation)},
    {EMFILE, kAnyCall, Result::Error(dos::kTooManyOpenFiles)},
    {ENFILE, kAnyCall, Result::Error(dos::kTooManyOpenFiles)},
    {ENOSPC, Bit(HostCall::kCreate), Result::Error(dos::kAccessDenied, dos::kCannotMakeEntry)},
    {EDQUOT, Bit(HostCall::kCreate), Result::Error(dos::kAccessDenied, dos::kCannotMakeEntry)},
    {ENOSPC, Bit(HostCall::kCommit), Result::Error(dos::kInsufficientDiskSpace)},
    {EDQUOT, Bit(HostCall::kCommit), Result::Error(dos::kInsufficientDiskSpace)},
    {EROFS, kAnyCall, Result::Critical(dos::kWriteProtected)},
    {EIO, kReadingCalls, Result::Critical(dos::kReadFault)},
    {EIO, kWritingCalls, Result::Critical(dos::kWriteFault)},
    {ENOMEDIUM, kAnyCall, Result::Critical(dos::kNotReady)},
    {EMEDIUMTYPE, kAnyCall, Result::Critical(dos::kUnknownMedia)},
    {ENXIO, kAnyCall, Result::Critical(dos::kUnknownUnit)},
    {ENODEV, kAnyCall, Result::Critical(dos::kUnknownUnit)},
}};

// Whatever else the host refuses, DOS would have refused as access denied.
const Result kOtherRefusal = Result::Error(dos::kAccessDenied);

}  // namespace

// ENOENT from kOpen stops at the first row, file not found; from kCreate or kDirectory it goes on
// to the second, path not found. ENOSPC from kWrite matches no row and would come back as access
// denied, so a full disk on a write has to be recognised with FillsDisk.
Result HostError(HostCall call, int error) {
  for (const HostErrorRow& row : kRows) {
    if (row.error == error && (row.calls & Bit(call)) != 0) return row.answer;
  }
  return kOtherRefusal;
}

// EFBIG counts as full here although the table has no row for it.
bool FillsDisk(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

bool WriteProtected(int error) {
  return error == EROFS;
}

}  // namespace kc
