#pragma once
// Standard input and standard output, handles 0 and 1.

#include <string_view>

namespace kc {

class StdHandles {
 public:
  virtual ~StdHandles() = default;
  // Whether the handle is the console (a terminal) rather than a file, a pipe or a device.
  virtual bool InputIsConsole() = 0;
  virtual bool OutputIsConsole() = 0;
  // The next byte of standard input, without waiting for a line; kEndOfInput at the end of
  // input, kInputInterrupted when a terminating signal arrived while it waited.
  static constexpr int kEndOfInput = -1;
  static constexpr int kInputInterrupted = -2;
  virtual int ReadInputByte() = 0;
  // Buffered; a write that fails is ignored, as on DOS.
  virtual void WriteOutput(std::string_view bytes) = 0;
  virtual void FlushOutput() = 0;
};

}  // namespace kc
