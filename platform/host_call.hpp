#pragma once
// The host's calls on files, as each host's table of errors tells them apart: an error code can
// mean one thing when reaching a file and another when writing it.

#include <cstdint>

namespace kc {

enum class HostCall : uint8_t {
  kDirectory,  // reaching a directory of the path
  kOpen,
  kCreate,
  kLock,  // the advisory lock taken at opening
  kRead,
  kWrite,
  kSeek,
  kCommit,  // putting written data on the disk, at closing
  kClose,
};

}  // namespace kc
