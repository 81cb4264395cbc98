/*
 * Builds shell words and runs shell commands, collecting what they print.
 */
#include "tests/support/shell.hpp"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace kc::test {

std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so they are closed, an escaped quote is added
      // and they are opened again: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string CommandOutput(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("popen failed");
  std::string out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  // The exit status is dropped; a command that fails just gives whatever it printed.
  pclose(pipe);
  return out;
}

}  // namespace kc::test
