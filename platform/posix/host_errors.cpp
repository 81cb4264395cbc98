/*
 * Turns the errno of a failed host call into a DOS answer through one table, keyed by errno and
 * call together. The two predicates look at the errno alone, whichever call failed.
 */
#include "platform/posix/host_errors.hpp"

#include <array>
#include <cerrno>

namespace kc {
namespace {

using dos::Result;

// ENOENT depends on row order: kOpen meets its own row first and gives 2, while kDirectory and
// kCreate pass on to the row with this set and give 3.
constexpr HostCalls kReaching =
    Bit(HostCall::kDirectory) | Bit(HostCall::kOpen) | Bit(HostCall::kCreate);
constexpr HostCalls kReadingCalls =
    Bit(HostCall::kDirectory) | Bit(HostCall::kOpen) | Bit(HostCall::kRead) | Bit(HostCall::kSeek);
// Shares no call with kReadingCalls, so EIO is either a read fault or a write fault; kLock is in
// neither set and ends as access denied.
constexpr HostCalls kWritingCalls =
    Bit(HostCall::kCreate) | Bit(HostCall::kWrite) | Bit(HostCall::kCommit) | Bit(HostCall::kClose);

// The first row that matches both the errno and the call decides.
const std::array<HostErrorRow<int>, 22> kRows = {{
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

}  // namespace

Result HostError(HostCall call, int error) {
  return AnswerFor(kRows, call, error);
}

// ENOSPC or EDQUOT from kWrite, and EFBIG from any call, match no row, so HostError would answer
// access denied; a write has to ask here first.
bool FillsDisk(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

bool WriteProtected(int error) {
  return error == EROFS;
}

}  // namespace kc
