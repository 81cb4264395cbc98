#pragma once
// The code location a failure report shows: which statement of the program failed.

#include <string>

#include "services/service_types.hpp"

namespace kc {

// "SSSS:OOOO" in upper-case hexadecimal.
std::string LocationText(Caller at);

}  // namespace kc
