#pragma once

#include <string>

namespace kc::test {

// The text as one word of a POSIX shell command line.
std::string ShellQuote(const std::string& s);

}  // namespace kc::test
