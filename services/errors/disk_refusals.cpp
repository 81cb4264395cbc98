/*
 * Picks and throws the run-time error for a refused DOS call; the order of the tests sets the
 * priority, as each Raise leaves at once.
 */
#include "services/errors/disk_refusals.hpp"

#include "services/errors/critical_errors.hpp"
#include "services/errors/run_error.hpp"

namespace kc {

void RaiseIfCritical(const dos::Result& answer, DosVersion version) {
  if (answer.kind == dos::Result::Kind::kCritical) Raise(CriticalErrorNumber(answer, version));
}

bool SharingViolation(const dos::Result& answer, DosVersion version) {
  return version.major >= 3 &&
         (answer.extended == dos::kSharingViolation || answer.extended == dos::kLockViolation);
}

void RaiseRefusal(const dos::Result& answer, bool char_device, DosVersion version) {
  RaiseIfCritical(answer, version);
  // Tested before sharing, so a character device gives 57 even when the extended code reports a
  // lock violation.
  if (char_device) Raise(err::kDeviceIoError);
  if (SharingViolation(answer, version)) Raise(err::kPermissionDenied);
  Raise(err::kPathFileAccessError);
}

void RaiseCommitRefusal(const dos::Result& answer, DosVersion version) {
  // IsError is false for a critical answer, so this test cannot take one away from the table.
  if (IsError(answer, dos::kInsufficientDiskSpace)) Raise(err::kDiskFull);
  RaiseRefusal(answer, false, version);
}

void RaiseMoveRefusal(const dos::Result& answer, DosVersion version) {
  RaiseIfCritical(answer, version);
  Raise(err::kBadRecordNumber);
}

}  // namespace kc
