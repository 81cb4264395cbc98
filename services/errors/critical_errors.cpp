/*
 * Turns a critical answer into a run-time error number in three steps: a sharing or lock violation
 * by its extended code, then the table by DOS code and kind of device, then a general number for
 * the rest.
 */
#include "services/errors/critical_errors.hpp"

#include <array>

#include "services/errors/run_error.hpp"

namespace kc {
namespace {

enum class Where : uint8_t { kAny, kDisk, kDevice };

// A code may have a row for each kind of device: kNotReady gives 71 on a disk and 24 on a
// character device.
struct CriticalRow {
  uint8_t code;
  Where where;
  uint16_t error;
};

// The first matching row decides; a sharing or lock violation is looked at before the table.
constexpr std::array<CriticalRow, 7> kCriticalRows = {{
    {dos::kWriteProtected, Where::kAny, err::kPermissionDenied},
    {dos::kUnknownUnit, Where::kAny, err::kDeviceUnavailable},
    {dos::kOutOfPaper, Where::kAny, err::kOutOfPaper},
    {dos::kWriteFault, Where::kAny, err::kDeviceFault},
    {dos::kNotReady, Where::kDisk, err::kDiskNotReady},
    {dos::kUnknownMedia, Where::kDisk, err::kDiskMediaError},
    {dos::kNotReady, Where::kDevice, err::kDeviceTimeout},
}};

// Also reached by a listed code on the other kind of device, as kUnknownMedia on a character
// device.
constexpr uint16_t kAnyOtherCode = err::kDeviceIoError;

bool Matches(const CriticalRow& row, const dos::Result& critical) {
  if (row.code != critical.code) return false;
  switch (row.where) {
    case Where::kAny:
      return true;
    case Where::kDisk:
      return !critical.device;
    case Where::kDevice:
      return critical.device;
  }
  return false;
}

}  // namespace

uint16_t CriticalErrorNumber(const dos::Result& critical) {
  bool sharing =
      critical.extended == dos::kSharingViolation || critical.extended == dos::kLockViolation;
  if (sharing) return err::kPermissionDenied;
  for (const CriticalRow& row : kCriticalRows) {
    if (Matches(row, critical)) return row.error;
  }
  return kAnyOtherCode;
}

}  // namespace kc
