#pragma once
// The one place where a Windows error code becomes a DOS answer.

#include <cstdint>

#include "platform/dos_errors.hpp"
#include "platform/host_error_table.hpp"

namespace kc {

// The DOS answer for a call that failed with GetLastError() `error`.
dos::Result WindowsError(HostCall call, uint32_t error);

// A write that ends with this error has filled the disk: DOS reports it as a write carried out
// only in part, not as an error.
bool FillsDisk(uint32_t error);

// The medium is write-protected.
bool WriteProtected(uint32_t error);

}  // namespace kc
