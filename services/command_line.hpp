#pragma once
// The command line: the program takes no arguments, besides the usual --help and --version.

#include <optional>
#include <span>
#include <string>

namespace kc {

// What the process writes and how it ends instead of a run.
struct CommandLineAnswer {
  std::string out;
  std::string err;
  int exit_code = 0;
};

// Nothing when there are no arguments and the run is to go ahead.
std::optional<CommandLineAnswer> AnswerCommandLine(std::span<const char* const> arguments);

}  // namespace kc
