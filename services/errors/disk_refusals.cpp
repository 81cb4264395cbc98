/*
 * Chooses the run-time error for a refused DOS call. Raise throws, so in each function the first
 * check that applies decides and the order of the checks is the rule.
 */
#include "services/errors/disk_refusals.hpp"

#include "services/errors/critical_errors.hpp"
#include "services/errors/run_error.hpp"

namespace kc {

void RaiseIfCritical(const dos::Result& answer) {
  if (answer.kind == dos::Result::Kind::kCritical) Raise(CriticalErrorNumber(answer));
}

bool SharingViolation(const dos::Result& answer) {
  return answer.extended == dos::kSharingViolation || answer.extended == dos::kLockViolation;
}

void RaiseRefusal(const dos::Result& answer, bool char_device) {
  RaiseIfCritical(answer);
  // Comes before the sharing check: a non-critical sharing violation on a character device gives
  // 57, not 70.
  if (char_device) Raise(err::kDeviceIoError);
  if (SharingViolation(answer)) Raise(err::kPermissionDenied);
  Raise(err::kPathFileAccessError);
}

void RaiseCommitRefusal(const dos::Result& answer) {
  if (IsError(answer, dos::kInsufficientDiskSpace)) Raise(err::kDiskFull);
  RaiseRefusal(answer, false);
}

void RaiseMoveRefusal(const dos::Result& answer) {
  RaiseIfCritical(answer);
  Raise(err::kBadRecordNumber);
}

}  // namespace kc
