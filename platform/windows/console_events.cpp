/*
 * Turns console control events into flags that the rest of the program polls. Windows calls the
 * handler on a separate thread, so it only sets flags; the keyboard side collects and clears the
 * key flags by atomic exchange. The flag for an asked end is never cleared here.
 */
#include "platform/windows/console_events.hpp"

#include <windows.h>

namespace kc {
namespace {

constexpr Key kBreak{0, 0};
constexpr Key kCtrlC{3, 0x2E};

volatile std::sig_atomic_t g_pending = 0;
volatile LONG g_ctrl_c_is_key = 0;
volatile LONG g_break = 0;
volatile LONG g_ctrl_c = 0;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event == CTRL_BREAK_EVENT) {
    InterlockedExchange(&g_break, 1);
    return TRUE;
  }
  if (event == CTRL_C_EVENT && g_ctrl_c_is_key != 0) {
    InterlockedExchange(&g_ctrl_c, 1);
    return TRUE;
  }
  // The first event wins. Adding 1 keeps CTRL_C_EVENT, which is 0, distinct from no event;
  // CTRL_CLOSE_EVENT, 2, is stored as 3.
  if (g_pending == 0) g_pending = static_cast<std::sig_atomic_t>(event + 1);
  if (event == CTRL_C_EVENT) return TRUE;
  // Returning would let Windows end the process at once; the run ends it itself instead, within
  // the time Windows allows.
  Sleep(INFINITE);
  return TRUE;
}

}  // namespace

void InstallConsoleEventHandler() {
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

const volatile std::sig_atomic_t& PendingEventFlag() {
  return g_pending;
}

void TakeCtrlCAsKey() {
  InterlockedExchange(&g_ctrl_c_is_key, 1);
}

// Gives one key per call, break first, so callers loop until it is empty. Repeated presses between
// calls merge into one.
std::optional<Key> TakeEventKey() {
  if (InterlockedExchange(&g_break, 0) != 0) return kBreak;
  if (InterlockedExchange(&g_ctrl_c, 0) != 0) return kCtrlC;
  return std::nullopt;
}

void DiscardEventKeys() {
  InterlockedExchange(&g_break, 0);
  InterlockedExchange(&g_ctrl_c, 0);
}

}  // namespace kc
