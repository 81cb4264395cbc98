#pragma once
// Opening a disk file through DOS: the existing file, or a missing output file created, closed
// and opened again; every refusal judged as the run-time library does.

#include <string_view>

#include "services/files/disk.hpp"
#include "services/service_types.hpp"

namespace kc {

// The DOS handle of the opened file; raises 53 (a missing random file), 67, 70, 75 or 76, or a
// critical error's number.
int DosOpen(Disk& disk, std::string_view qualified, OpenMode mode);

}  // namespace kc
