#pragma once
// The whole process on the host: the command line's answer or the run on the platform, the
// signals, the exit.

#include "services/command_line.hpp"
#include "services/services.hpp"

namespace kc {

// Gives the command line's answer, or runs the program on the host; returns the exit status,
// unless the process ends by a signal.
int StartProgram(Program& program, const CommandLine& command_line);

}  // namespace kc
