#pragma once
// The whole process on the host: the command line, the platform, the signals, the exit.

#include <span>

#include "services/services.hpp"

namespace kc {

// Answers the command line, or runs the program on the host; returns the exit status, unless
// the process ends by a signal.
int StartProgram(Program& program, std::span<const char* const> arguments);

}  // namespace kc
