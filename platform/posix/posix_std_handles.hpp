#pragma once
// Standard input and standard output as the process's descriptors 0 and 1.

#include <string_view>

#include "platform/buffered_std_handles.hpp"

namespace kc {

class PosixStdHandles : public BufferedStdHandles {
 public:
  // Other descriptors than 0 and 1 only in tests.
  explicit PosixStdHandles(int input_fd = 0, int output_fd = 1);
  ~PosixStdHandles() override;
  PosixStdHandles(const PosixStdHandles&) = delete;
  PosixStdHandles& operator=(const PosixStdHandles&) = delete;

  bool InputIsConsole() override;
  bool OutputIsConsole() override;
  int ReadInputByte() override;

 private:
  void WriteThrough(std::string_view bytes) override;

  static constexpr int kSignalCheckMs = 50;
  int input_fd_;
  int output_fd_;
};

}  // namespace kc
