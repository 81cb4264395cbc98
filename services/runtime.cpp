#include "services/runtime.hpp"

#include "platform/disk.hpp"
#include "platform/display.hpp"
#include "platform/keyboard.hpp"
#include "platform/std_handles.hpp"

namespace kc {

Runtime::Runtime(Platform& p)
    : platform(p),
      console(p.display, p.std_handles),
      input(console, p.keyboard, p.std_handles),
      files(p.disk, p.system.Version(), console) {}

}  // namespace kc
