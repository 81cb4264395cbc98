#include "platform/windows/windows_std_handles.hpp"

#include <windows.h>

#include <cstdint>

#include "platform/windows/console_events.hpp"
#include "platform/windows/write_all.hpp"

namespace kc {
namespace {

constexpr DWORD kWaitStepMs = 10;

// A process started with a standard handle closed has none there: reading it ends at once and
// writing it is dropped, as with a closed descriptor on Linux.
HANDLE StandardHandle(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

bool EndAsked() {
  return PendingEventFlag() != 0;
}

}  // namespace

bool IsConsoleHandle(void* handle) {
  DWORD mode;
  return handle != nullptr && GetFileType(handle) == FILE_TYPE_CHAR &&
         GetConsoleMode(handle, &mode) != 0;
}

WindowsStdHandles::WindowsStdHandles()
    : input_(StandardHandle(STD_INPUT_HANDLE)), output_(StandardHandle(STD_OUTPUT_HANDLE)) {}

WindowsStdHandles::~WindowsStdHandles() {
  FlushOutput();
}

bool WindowsStdHandles::InputIsConsole() {
  return IsConsoleHandle(input_);
}

bool WindowsStdHandles::OutputIsConsole() {
  return IsConsoleHandle(output_);
}

WindowsStdHandles::Readiness WindowsStdHandles::InputReadiness() {
  if (GetFileType(input_) != FILE_TYPE_PIPE) return Readiness::kReady;
  DWORD waiting = 0;
  if (PeekNamedPipe(input_, nullptr, 0, nullptr, &waiting, nullptr)) {
    return waiting > 0 ? Readiness::kReady : Readiness::kWaiting;
  }
  // A pipe whose writer has gone: the read says the input has ended.
  return GetLastError() == ERROR_BROKEN_PIPE ? Readiness::kReady : Readiness::kUnknown;
}

// A pipe is read only once a byte waits, in short steps, so that an asked end is seen while
// it waits. Before a wait, the output held is written out: a program on the other end of two
// pipes sees the prompt it is to answer. Input that is there (a file) changes no write. A pipe
// that cannot say whether a byte waits (a Unix pipe under Wine) is read at once, the output
// written out first; an end asked meanwhile is acted on once that read returns.
int WindowsStdHandles::ReadInputByte() {
  if (input_ == nullptr) return kEndOfInput;
  bool flushed = false;
  for (;;) {
    if (EndAsked()) return kInputInterrupted;
    const Readiness readiness = InputReadiness();
    if (readiness == Readiness::kReady) break;
    if (!flushed) FlushOutput();
    flushed = true;
    if (readiness == Readiness::kUnknown) break;
    Sleep(kWaitStepMs);
  }
  uint8_t byte;
  DWORD got = 0;
  if (ReadFile(input_, &byte, 1, &got, nullptr) && got == 1) return byte;
  return EndAsked() ? kInputInterrupted : kEndOfInput;
}

// What cannot be written is lost, as on DOS. Once an end is asked, a pipe takes only what it has
// room for: a reader that takes nothing must not keep the run from ending.
void WindowsStdHandles::WriteThrough(std::string_view bytes) {
  if (EndAsked()) {
    WriteAllAtOnce(output_, bytes);
  } else {
    WriteAll(output_, bytes);
  }
}

}  // namespace kc
