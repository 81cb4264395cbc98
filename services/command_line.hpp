#pragma once
// The command line: the program takes no arguments, besides --adif3 and the usual --help and
// --version.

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

struct CommandLine {
  std::optional<CommandLineAnswer> answer;  // set when there is to be no run
  bool adif3 = false;                       // the ADIF file as ADIF 3
};

CommandLine ReadCommandLine(std::span<const char* const> arguments);

}  // namespace kc
