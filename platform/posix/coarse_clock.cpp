/*
 * Turns the kernel's coarse monotonic time into whole milliseconds, rounding down.
 */
#include "platform/coarse_clock.hpp"

#include <time.h>

namespace kc {

int64_t CoarseClockMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace kc
