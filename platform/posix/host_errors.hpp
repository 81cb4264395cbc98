#pragma once
// The one place where a host errno becomes a DOS answer.

#include "platform/dos_errors.hpp"
#include "platform/host_error_table.hpp"

namespace kc {

// The DOS answer for a host call that failed with errno `error`.
dos::Result HostError(HostCall call, int error);

// A write that the host ends with this errno has filled the disk: DOS reports it as a write
// carried out only in part, not as an error.
bool FillsDisk(int error);

// The host file system is read-only, as a write-protected disk.
bool WriteProtected(int error);

}  // namespace kc
