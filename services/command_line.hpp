#pragma once
// The command line: the program takes no arguments, besides --adif3 and the usual --help and
// --version (and /?, as Windows programs take it, everywhere: the program takes no paths).

#include <optional>
#include <span>
#include <string>

#include "platform/plain_output.hpp"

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

// The answers are written as the host writes plain text.
CommandLine ReadCommandLine(std::span<const char* const> arguments, const PlainText& host);

}  // namespace kc
