#pragma once
// Seconds on the monotonic clock, for the benchmark tools' own timings.

#include <time.h>

namespace kc::bench {

inline double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace kc::bench
