#include "services/start_program.hpp"

#include "platform/host_platform.hpp"
#include "platform/plain_output.hpp"
#include "platform/run_end.hpp"
#include "services/run_program.hpp"

namespace kc {

int StartProgram(Program& program, const CommandLine& command_line) {
  // Before anything of the run starts: an answer to the command line touches nothing else.
  if (const std::optional<CommandLineAnswer>& answer = command_line.answer) {
    WriteToStdout(answer->out);
    WriteToStderr(answer->err);
    return answer->exit_code;
  }
  InstallEndHandlers();
  Outcome outcome;
  {
    HostPlatform host;
    outcome = RunProgram(host.platform(), program);
  }
  if (outcome.signal != 0) EndProcessBy(outcome.signal);
  if (outcome.exit_code == 0) WriteToStderr(program.EndReport());
  return outcome.exit_code;
}

}  // namespace kc
