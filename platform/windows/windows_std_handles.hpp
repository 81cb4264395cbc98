#pragma once
// Standard input and standard output as the process's standard handles.

#include <cstdint>
#include <string_view>

#include "platform/buffered_std_handles.hpp"

namespace kc {

class WindowsStdHandles : public BufferedStdHandles {
 public:
  WindowsStdHandles();
  ~WindowsStdHandles() override;
  WindowsStdHandles(const WindowsStdHandles&) = delete;
  WindowsStdHandles& operator=(const WindowsStdHandles&) = delete;

  bool InputIsConsole() override;
  bool OutputIsConsole() override;
  int ReadInputByte() override;

 private:
  enum class Readiness : uint8_t { kReady, kWaiting, kUnknown };
  // Whether a read now would find a byte (or the end of input) or wait for one; unknown for a
  // pipe that cannot be asked (a Unix pipe under Wine).
  Readiness InputReadiness();
  void WriteThrough(std::string_view bytes) override;

  void* input_;
  void* output_;
};

// Whether a standard handle is the console rather than a file, a pipe or a device.
bool IsConsoleHandle(void* handle);

}  // namespace kc
