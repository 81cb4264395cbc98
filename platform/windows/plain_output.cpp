/*
 * Sends bytes to the standard handles, looked up on each call; a failed write goes unreported.
 */
#include "platform/plain_output.hpp"

#include <windows.h>

#include "platform/windows/write_all.hpp"

namespace kc {

void WriteToStdout(std::string_view bytes) {
  WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes);
}

void WriteToStderr(std::string_view bytes) {
  WriteAll(GetStdHandle(STD_ERROR_HANDLE), bytes);
}

}  // namespace kc
