#pragma once
// A CON device that records what is written to it and reads the bytes it was given.

#include <string>
#include <string_view>

#include "platform/con_device.hpp"

namespace kc::test {

class RecordingCon : public ConDevice {
 public:
  void Write(std::string_view bytes) override { written += bytes; }
  int ReadByte() override {
    return next < typed.size() ? static_cast<unsigned char>(typed[next++]) : -1;
  }

  std::string written;
  std::string typed;
  size_t next = 0;
};

}  // namespace kc::test
