#include "platform/plain_output.hpp"

#include <windows.h>

namespace kc {
namespace {

void WriteAll(DWORD which, std::string_view bytes) {
  HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  while (!bytes.empty()) {
    DWORD put = 0;
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) ||
        put == 0) {
      return;
    }
    bytes.remove_prefix(put);
  }
}

}  // namespace

void WriteToStdout(std::string_view bytes) {
  WriteAll(STD_OUTPUT_HANDLE, bytes);
}

void WriteToStderr(std::string_view bytes) {
  WriteAll(STD_ERROR_HANDLE, bytes);
}

}  // namespace kc
