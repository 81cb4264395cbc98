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

}  // namespace

bool WriteAll(void* handle, std::string_view bytes) {
  if (bytes.empty()) return true;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && WriteEach(handle, bytes);
}

// A writer cannot ask a pipe how much room it has; a pipe end switched to no-wait writes what
// fits and returns. The switch belongs to the pipe end, which other processes may hold too, so
// it lasts for these writes only.
bool WriteAllAtOnce(void* handle, std::string_view bytes) {
  if (bytes.empty() || handle == nullptr || GetFileType(handle) != FILE_TYPE_PIPE) {
    return WriteAll(handle, bytes);
  }
  DWORD mode = 0;
  if (!GetNamedPipeHandleState(handle, &mode, nullptr, nullptr, nullptr, nullptr, 0)) {
    return false;
  }
  DWORD no_wait = mode | PIPE_NOWAIT;
  if (!SetNamedPipeHandleState(handle, &no_wait, nullptr, nullptr)) return false;
  const bool all = WriteEach(handle, bytes);
  SetNamedPipeHandleState(handle, &mode, nullptr, nullptr);
  return all;
}

}  // namespace kc
