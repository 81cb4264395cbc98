/*
 * Sorts the arguments into a setting for the run or a finished answer, text and exit code, that
 * takes the run's place. A first pass refuses unknown arguments, a second looks for help or
 * version, so `--help x` is refused with exit code 2. The caller passes the arguments without the
 * program's name, which would be refused too.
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
    "log (without .LOG) and for an optional note, typed or from redirected standard input.\n"
    "\n"
    "      --adif3       write an ADIF 3 file for today's loggers instead of the old\n"
    "                    program's format (the manual says what some loggers take of it)\n"
    "  -h, --help, /?    show this text and exit\n"
    "      --version     show the version and exit\n"
    "\n"
    "The manual: ";

bool AsksForHelp(std::string_view argument) {
  return argument == "-h" || argument == "--help" || argument == "/?";
}

// The text with the host's line ends.
std::string Lines(std::string_view text, std::string_view line_end) {
  // The text must come with bare '\n': a '\r' already before one is kept, so with "\r\n" as line
  // end it would be doubled.
  std::string lines;
  for (char c : text) {
    if (c == '\n') {
      lines += line_end;
    } else {
      lines += c;
    }
  }
  return lines;
}

}  // namespace

CommandLine ReadCommandLine(std::span<const char* const> arguments, const PlainText& host) {
  CommandLine command_line;
  for (std::string_view argument : arguments) {
    if (argument == "--adif3") {
      command_line.adif3 = true;
    } else if (!AsksForHelp(argument) && argument != "--version") {
      std::string refusal =
          "kestconv: unknown argument '" + std::string(argument) + "' (see kestconv --help)\n";
      // Returning here means that only the first unknown argument is named.
      command_line.answer = CommandLineAnswer{"", Lines(refusal, host.line_end), kUsageError};
      return command_line;
    }
  }
  // The first of the help and --version decides which is answered.
  for (std::string_view argument : arguments) {
    if (argument == "--version") {
      command_line.answer =
          CommandLineAnswer{Lines("kestconv " KESTCONV_VERSION "\n", host.line_end), "", 0};
      break;
    }
    // The first pass let through only known arguments, so what is neither --version nor --adif3
    // asks for help.
    if (argument != "--adif3") {
      std::string help = std::string(kHelp) + std::string(host.manual) + "\n";
      command_line.answer = CommandLineAnswer{Lines(help, host.line_end), "", 0};
      break;
    }
  }
  return command_line;
}

}  // namespace kc
