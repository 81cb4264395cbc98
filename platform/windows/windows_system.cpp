#include "platform/windows/windows_system.hpp"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/windows/console_events.hpp"

namespace kc {

std::optional<std::string> WindowsSystem::Environment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

int WindowsSystem::PendingEnd() {
  return PendingEventFlag();
}

// Long enough that a key struck with the failure is not taken as the answer to the prompt; an
// end asked meanwhile cuts it short.
void WindowsSystem::Pause() {
  constexpr ULONGLONG kPauseMs = 200;
  const ULONGLONG start = GetTickCount64();
  while (GetTickCount64() - start < kPauseMs && PendingEnd() == 0) Sleep(10);
}

// A shell that started the program shares its console and keeps the window; with no console
// at all the list is empty.
bool WindowsSystem::WindowClosesAtEnd() {
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

}  // namespace kc
