/*
 * Handlers for terminating signals and SIGCONT only set two shared flags, which PendingSignal and
 * TakeContinued let ordinary code poll. Crash signals instead restore the terminal and end the
 * process from the handler. RaiseDefault ends it by a given signal.
 */
#include "platform/signals.hpp"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "platform/terminal.hpp"

namespace kc {
namespace {

volatile sig_atomic_t g_pending = 0;
volatile sig_atomic_t g_continued = 0;

void RecordTerminating(int signal) {
  // The first signal is kept: SIGHUP after SIGTERM still leaves SIGTERM.
  if (g_pending == 0) g_pending = signal;
}

void RecordContinued(int) {
  g_continued = 1;
}

// A crash must not leave the terminal in raw mode.
void RestoreAndDie(int signal) {
  Terminal::EmergencyRestore();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(signal, &dfl, nullptr);
  // The signal is blocked while its handler runs, so this one takes effect on return.
  raise(signal);
}

void Handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
  // No SA_RESTART: a blocked read of a key must wake up to act on the signal.
  for (int s : {SIGTERM, SIGHUP, SIGQUIT}) Handle(s, RecordTerminating, 0);
  Handle(SIGCONT, RecordContinued, SA_RESTART);
  Handle(SIGPIPE, SIG_IGN, 0);
  Handle(SIGXFSZ, SIG_IGN, 0);
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    Handle(s, RestoreAndDie, static_cast<int>(SA_RESETHAND));
  }
}

int PendingSignal() {
  return g_pending;
}

bool TakeContinued() {
  if (g_continued == 0) return false;
  g_continued = 0;
  return true;
}

void RaiseDefault(int signal) {
  Handle(signal, SIG_DFL, 0);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  // Reached only if the signal did not end the process; SIGTERM (15) gives status 143.
  std::_Exit(128 + signal);
}

}  // namespace kc
