#pragma once
// What a DOS critical error (a drive not ready, a write-protected disk, a device fault) becomes:
// the run-time error of the statement that met it. The operator is never asked anything.

#include <cstdint>

#include "platform/dos_errors.hpp"

namespace kc {

// The run-time error number for a critical answer of a DOS call.
uint16_t CriticalErrorNumber(const dos::Result& critical);

}  // namespace kc
