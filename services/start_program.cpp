#include "services/start_program.hpp"

#include "platform/posix/host_platform.hpp"
#include "platform/posix/plain_output.hpp"
#include "platform/posix/signals.hpp"
#include "services/command_line.hpp"
#include "services/run_program.hpp"

namespace kc {

int StartProgram(Program& program, std::span<const char* const> arguments) {
  // Before anything of the run starts: an answer to the command line touches nothing else.
  if (std::optional<CommandLineAnswer> answer = AnswerCommandLine(arguments)) {
    WriteToStdout(answer->out);
    WriteToStderr(answer->err);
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
