#include "services/files/dos_open.hpp"

#include "services/errors/disk_refusals.hpp"
#include "services/errors/run_error.hpp"

namespace kc {
namespace {

// Any DOS error but the ones the steps look at.
uint16_t OtherError(OpenMode mode) {
  return mode == OpenMode::kOutput ? err::kTooManyFiles : err::kPathFileAccessError;
}

Access FirstAccess(OpenMode mode) {
  return mode == OpenMode::kRandom ? Access::kReadWrite : Access::kWrite;
}

// A random file refused access is tried for writing only, then for reading only, so that a
// read-only source log opens.
dos::Result TryLesserAccess(Disk& disk, std::string_view qualified, OpenMode mode,
                            dos::Result answer) {
  if (mode != OpenMode::kRandom) return answer;
  for (Access access : {Access::kWrite, Access::kRead}) {
    if (!IsError(answer, dos::kAccessDenied)) break;
    answer = disk.Open(qualified, access);
  }
  return answer;
}

int Judge(const dos::Result& answer, OpenMode mode) {
  if (answer.ok()) return static_cast<int>(answer.value);
  RaiseIfCritical(answer);
  if (!IsError(answer, dos::kAccessDenied)) Raise(OtherError(mode));
  if (SharingViolation(answer)) Raise(err::kPermissionDenied);
  Raise(err::kPathFileAccessError);
}

// An output file only: a random file that is not there is refused. Error 5 is 67 with no room
// in the directory, else 75; any other error 67.
void JudgeCreation(const dos::Result& created) {
  if (created.ok()) return;
  RaiseIfCritical(created);
  if (!IsError(created, dos::kAccessDenied)) Raise(OtherError(OpenMode::kOutput));
  if (created.extended == dos::kCannotMakeEntry) Raise(err::kTooManyFiles);
  Raise(err::kPathFileAccessError);
}

// The missing file is made with normal attributes and stays on the disk whatever follows.
int CreateAndReopen(Disk& disk, std::string_view qualified) {
  dos::Result created = disk.Create(qualified);
  JudgeCreation(created);
  dos::Result closed = disk.Close(static_cast<int>(created.value));
  if (!closed.ok()) RaiseRefusal(closed, false);
  return Judge(disk.Open(qualified, Access::kWrite), OpenMode::kOutput);
}

}  // namespace

int DosOpen(Disk& disk, std::string_view qualified, OpenMode mode) {
  dos::Result answer = disk.Open(qualified, FirstAccess(mode));
  if (answer.ok()) return static_cast<int>(answer.value);
  RaiseIfCritical(answer);
  if (IsError(answer, dos::kFileNotFound)) {
    // Creating the file that is to be read would only "convert" a mistyped name.
    if (mode == OpenMode::kRandom) Raise(err::kFileNotFound);
    return CreateAndReopen(disk, qualified);
  }
  if (IsError(answer, dos::kPathNotFound)) Raise(err::kPathNotFound);
  return Judge(TryLesserAccess(disk, qualified, mode, answer), mode);
}

}  // namespace kc
