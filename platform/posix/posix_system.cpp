#include "platform/posix/posix_system.hpp"

#include <time.h>

#include <cstdlib>
#include <string>

#include "platform/posix/signals.hpp"

namespace kc {

std::optional<std::string> PosixSystem::Environment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

int PosixSystem::PendingEnd() {
  return PendingSignal();
}

// Long enough that a key struck with the failure is not taken as the answer to the prompt.
void PosixSystem::Pause() {
  timespec pause{0, 200'000'000};
  while (nanosleep(&pause, &pause) != 0 && PendingSignal() == 0) {
  }
}

}  // namespace kc
