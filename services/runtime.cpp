/*
 * Wires one run's parts together and lends its con to the platform.
 */
#include "services/runtime.hpp"

#include "platform/con_device.hpp"
#include "platform/display.hpp"
#include "platform/keyboard.hpp"
#include "platform/std_handles.hpp"

namespace kc {

Runtime::Runtime(Platform& p, Disk& disk)
    : platform(p),
      console(p.display, p.std_handles),
      con(console, p.keyboard),
      input(console, p.keyboard, p.std_handles, p.system),
      files(disk, console) {
  p.con.Attach(&con);
}

Runtime::~Runtime() {
  // Detached before con, a member, is destroyed, leaving no dangling pointer.
  platform.con.Attach(nullptr);
}

}  // namespace kc
