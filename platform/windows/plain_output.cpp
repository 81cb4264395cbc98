#include "platform/plain_output.hpp"

#include <windows.h>

#include "platform/windows/write_all.hpp"

namespace kc {

// The manual comes in the zip as an HTML page beside the program.
PlainText HostPlainText() {
  return {"\r\n", "kestconv.html, beside kestconv.exe"};
}

void WriteToStdout(std::string_view bytes) {
  WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes);
}

void WriteToStderr(std::string_view bytes) {
  WriteAll(GetStdHandle(STD_ERROR_HANDLE), bytes);
}

}  // namespace kc
