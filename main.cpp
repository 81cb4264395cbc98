/*
 * Reads the command line, switches the conversion to ADIF 3 if asked, which must precede the
 * start, and returns the run's result.
 */
#include <span>

#include "convert/conversion.hpp"
#include "services/start_program.hpp"

int main(int argc, char** argv) {
  const char* const* all = argv;
  std::span<const char* const> arguments;
  if (argc > 1) arguments = {all + 1, static_cast<size_t>(argc - 1)};
  const kc::CommandLine command_line = kc::ReadCommandLine(arguments, kc::HostPlainText());
  kc::Conversion conversion;
  if (command_line.adif3) conversion.WriteAdif3();
  return kc::StartProgram(conversion, command_line);
}
