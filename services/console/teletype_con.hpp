#pragma once
// DOS's CON device during the run: written as a teletype on the console, read from the keyboard.

#include "platform/con_device.hpp"
#include "platform/keyboard.hpp"
#include "services/console/console.hpp"

namespace kc {

class TeletypeCon : public ConDevice {
 public:
  TeletypeCon(Console& console, Keyboard& keyboard) : console_(console), keyboard_(keyboard) {}
  void Write(std::string_view bytes) override { console_.DosWrite(bytes); }
  int ReadByte() override;

 private:
  Console& console_;
  Keyboard& keyboard_;
};

}  // namespace kc
