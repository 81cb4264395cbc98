#pragma once
// The code location a failure report shows: which statement of the program failed.

#include <cstdint>
#include <string>

#include "services/services.hpp"

namespace kc {

// Segment from the statement's source file, offset from its line: fixed for a given build,
// different for every statement.
struct Location {
  uint16_t segment = 0;
  uint16_t offset = 0;
};

Location LocationOf(const Caller& at);

// "SSSS:OOOO" in upper-case hexadecimal.
std::string LocationText(Location location);

}  // namespace kc
