#pragma once
// Milliseconds on a monotonic clock that is read in a few nanoseconds: the display asks it once
// per printed item.

#include <cstdint>

namespace kc {

int64_t CoarseClockMs();

}  // namespace kc
