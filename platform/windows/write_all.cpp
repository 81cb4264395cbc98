#include "platform/windows/write_all.hpp"

#include <windows.h>

#include <algorithm>
#include <cstddef>

namespace kc {
namespace {

// Older consoles refuse a larger write.
constexpr size_t kMostInOneWrite = 1u << 16;

// A write that takes nothing is tried again with half as much: under Wine a pipe end that does
// not wait takes a write whole or not at all.
bool WriteEach(HANDLE handle, std::string_view bytes) {
  size_t most = kMostInOneWrite;
  while (!bytes.empty()) {
    DWORD put = 0;
    const auto count = static_cast<DWORD>(std::min(bytes.size(), most));
    if (!WriteFile(handle, bytes.data(), count, &put, nullptr)) return false;
    if (put == 0 && count == 1) return false;
    if (put == 0) most = count / 2;
    bytes.remove_prefix(put);
  }
  return true;
}

// Switches the pipe end to no-wait, its mode kept in `mode` to be put back; false when the mode
// cannot be read or changed.
bool SwitchToNoWait(HANDLE handle, DWORD& mode) {
  if (!GetNamedPipeHandleState(handle, &mode, nullptr, nullptr, nullptr, nullptr, 0)) return false;
  DWORD no_wait = mode | PIPE_NOWAIT;
  return SetNamedPipeHandleState(handle, &no_wait, nullptr, nullptr) != 0;
}

}  // namespace

bool WriteAll(void* handle, std::string_view bytes) {
  if (bytes.empty()) return true;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && WriteEach(handle, bytes);
}

// A writer cannot ask a pipe how much room it has; a pipe end switched to no-wait writes what
// fits and returns. The switch belongs to the pipe end, which other processes may hold too, so
// it lasts for these writes only. A pipe whose mode cannot be changed (a host pipe under Wine)
// is written as usual: its bytes are the transcript's last lines, and are not thrown away.
bool WriteAllAtOnce(void* handle, std::string_view bytes) {
  if (bytes.empty() || handle == nullptr || GetFileType(handle) != FILE_TYPE_PIPE) {
    return WriteAll(handle, bytes);
  }
  DWORD mode = 0;
  if (!SwitchToNoWait(handle, mode)) return WriteAll(handle, bytes);
  const bool all = WriteEach(handle, bytes);
  SetNamedPipeHandleState(handle, &mode, nullptr, nullptr);
  return all;
}

}  // namespace kc
