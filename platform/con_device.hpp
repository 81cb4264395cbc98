#pragma once
// DOS's CON device as the disk layer reaches it: the console screen and the keyboard.

#include <string_view>

namespace kc {

class ConDevice {
 public:
  virtual ~ConDevice() = default;
  // Bytes written to CON: on the screen as a teletype at the print position.
  virtual void Write(std::string_view bytes) = 0;
  // The next byte read from CON (the keyboard), or -1 when there is none to come.
  virtual int ReadByte() = 0;
};

// The CON device as the disk holds it from the start, before the console that serves it exists:
// each call goes on to the device attached; with none, bytes are dropped and reading ends at once.
class ConRelay : public ConDevice {
 public:
  void Attach(ConDevice* device) { device_ = device; }
  void Write(std::string_view bytes) override {
    if (device_ != nullptr) device_->Write(bytes);
  }
  int ReadByte() override { return device_ != nullptr ? device_->ReadByte() : -1; }

 private:
  ConDevice* device_ = nullptr;
};

}  // namespace kc
