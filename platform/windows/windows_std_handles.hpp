#pragma once
// Standard input and standard output as the process's standard handles.

#include <cstddef>
#include <string_view>

#include "platform/std_handles.hpp"

namespace kc {

class WindowsStdHandles : public StdHandles {
 public:
  WindowsStdHandles();
  ~WindowsStdHandles() override;
  WindowsStdHandles(const WindowsStdHandles&) = delete;
  WindowsStdHandles& operator=(const WindowsStdHandles&) = delete;

  bool InputIsConsole() override;
  bool OutputIsConsole() override;
  int ReadInputByte() override;
  void FlushOutput() override;

 private:
  // A pipe's byte waiting, or the end of input; false when a read now would wait.
  bool InputReady();
  void WriteBeyondRoom(std::string_view bytes) override;
  void WriteThrough(std::string_view bytes);

  static constexpr size_t kBufferSize = 64 * 1024;
  void* input_;
  void* output_;
  char buffer_[kBufferSize];
};

// Whether a standard handle is the console rather than a file, a pipe or a device.
bool IsConsoleHandle(void* handle);

}  // namespace kc
