#include "services/command_line.hpp"

#include <string_view>

namespace kc {
namespace {

constexpr int kUsageError = 2;

constexpr std::string_view kHelp =
    "Usage: kestconv\n"
    "Converts a KESTREL contact log (NAME.LOG, 64-byte records) into an ADIF file (NAME.ADI).\n"
    "It takes no arguments: it asks, in Italian, for the name of the log (without .LOG) and\n"
    "for an optional note, on the terminal or from redirected standard input.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "The manual: man kestconv\n";

}  // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(std::span<const char* const> arguments) {
  if (arguments.empty()) return std::nullopt;
  for (std::string_view argument : arguments) {
    if (argument != "-h" && argument != "--help" && argument != "--version") {
      return CommandLineAnswer{"",
                               "kestconv: unknown argument '" + std::string(argument) +
                                   "': it takes none (see kestconv --help)\n",
                               kUsageError};
    }
  }
  std::string_view first = arguments.front();
  if (first == "--version") return CommandLineAnswer{"kestconv " KESTCONV_VERSION "\n", "", 0};
  return CommandLineAnswer{std::string(kHelp), "", 0};
}

}  // namespace kc
