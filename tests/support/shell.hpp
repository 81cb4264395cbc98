#pragma once

#include <string>

namespace kc::test {

// The text as one word of a POSIX shell command line.
std::string ShellQuote(const std::string& s);

// Everything a shell command writes on its standard output.
std::string CommandOutput(const std::string& command);

}  // namespace kc::test
