#include <cstdio>

#include "platform/host_platform.hpp"
#include "platform/signals.hpp"
#include "services/lifecycle.hpp"

namespace kc {

int StartProgram(Program& program) {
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
