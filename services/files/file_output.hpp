#pragma once
// Writing out an output file's buffer.

#include "services/files/disk.hpp"
#include "services/files/open_file.hpp"

namespace kc {

enum class WriteOutcome : uint8_t { kWritten, kDiskFull };

// The pending truncation first (an empty write, which cuts the file), then the waiting bytes in
// one write; the fill count is cleared before that write. A refusal is raised; a disk file that
// takes only part of the bytes gives kDiskFull, and the caller closes it before raising 61.
WriteOutcome WriteOutBuffer(Disk& disk, OpenFileState& file);

}  // namespace kc
