#include <unistd.h>

#include <string_view>

#include "platform/host_platform.hpp"
#include "platform/signals.hpp"
#include "services/command_line.hpp"
#include "services/lifecycle.hpp"

namespace kc {
namespace {

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

int StartProgram(Program& program, std::span<const char* const> arguments) {
  // Before anything of the run starts: an answer to the command line touches nothing else.
  if (std::optional<CommandLineAnswer> answer = AnswerCommandLine(arguments)) {
    WriteAll(STDOUT_FILENO, answer->out);
    WriteAll(STDERR_FILENO, answer->err);
    return answer->exit_code;
  }
  InstallSignalHandlers();
  Outcome outcome;
  {
    HostPlatform host;
    outcome = RunProgram(host.platform(), program);
  }
  if (outcome.signal != 0) RaiseDefault(outcome.signal);
  return outcome.exit_code;
}

}  // namespace kc
