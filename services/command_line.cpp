/*
 * Decides from the arguments whether the program runs or only prints something and exits. One pass
 * checks them all and notes the output format, then a second picks the text to show.
 */
#include "services/command_line.hpp"

#include <string_view>

namespace kc {
namespace {

constexpr int kUsageError = 2;

constexpr std::string_view kHelp =
    "Usage: kestconv\n"
    "       kestconv --adif3\n"
    "Converts a KESTREL contact log (NAME.LOG, 64-byte records) into an ADIF file (NAME.ADI).\n"
    "Besides the options below it takes no arguments: it asks, in Italian, for the name of the\n"
    "log (without .LOG) and for an optional note, on the terminal or from redirected standard\n"
    "input.\n"
    "\n"
    "      --adif3    write the ADIF file as ADIF 3, which today's loggers import whole,\n"
    "                 instead of in the old program's format\n"
    "  -h, --help     show this text and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "The manual: man kestconv\n";

}  // namespace

// The span must leave out the program's name, which would be taken for an unknown argument.
CommandLine ReadCommandLine(std::span<const char* const> arguments) {
  CommandLine command_line;
  for (std::string_view argument : arguments) {
    if (argument == "--adif3") {
      command_line.adif3 = true;
    } else if (argument != "-h" && argument != "--help" && argument != "--version") {
      // An unknown argument wins over a request for help, even an earlier one: "--help --foo" ends
      // with code 2 and the message on err.
      command_line.answer = CommandLineAnswer{
          "", "kestconv: unknown argument '" + std::string(argument) + "' (see kestconv --help)\n",
          kUsageError};
      return command_line;
    }
  }
  // The first of --help and --version decides which is answered.
  for (std::string_view argument : arguments) {
    if (argument == "--version") {
      command_line.answer = CommandLineAnswer{"kestconv " KESTCONV_VERSION "\n", "", 0};
      break;
    }
    // The first pass let only known arguments through, so what remains here is -h or --help.
    if (argument != "--adif3") {
      command_line.answer = CommandLineAnswer{std::string(kHelp), "", 0};
      break;
    }
  }
  return command_line;
}

}  // namespace kc
