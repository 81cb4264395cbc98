#pragma once
// Standard input and standard output as the process's descriptors 0 and 1.

#include <cstddef>
#include <string_view>

#include "platform/std_handles.hpp"

namespace kc {

class PosixStdHandles : public StdHandles {
 public:
  // Other descriptors than 0 and 1 only in tests.
  explicit PosixStdHandles(int input_fd = 0, int output_fd = 1);
  ~PosixStdHandles() override;
  PosixStdHandles(const PosixStdHandles&) = delete;
  PosixStdHandles& operator=(const PosixStdHandles&) = delete;

  bool InputIsConsole() override;
  bool OutputIsConsole() override;
  int ReadInputByte() override;
  // What fits in the room left in the buffer, with room to spare, waits there: a progress line
  // per record comes this way.
  void WriteOutput(std::string_view bytes) override;
  void WriteOutputLine(std::string_view bytes) override;
  void FlushOutput() override;

 private:
  void WriteThrough(std::string_view bytes);

  static constexpr size_t kBufferSize = 64 * 1024;
  static constexpr int kSignalCheckMs = 50;
  int input_fd_;
  int output_fd_;
  char buffer_[kBufferSize];
  size_t used_ = 0;
};

}  // namespace kc
