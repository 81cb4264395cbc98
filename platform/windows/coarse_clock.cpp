/*
 * Gives milliseconds since Windows started, in steps of the system timer's tick.
 */
#include "platform/coarse_clock.hpp"

#include <windows.h>

namespace kc {

int64_t CoarseClockMs() {
  return static_cast<int64_t>(GetTickCount64());
}

}  // namespace kc
