#include "platform/posix/signals.hpp"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/posix/terminal.hpp"

namespace kc {
namespace {

volatile sig_atomic_t g_pending = 0;
volatile sig_atomic_t g_continued = 0;

// Every signal whose default action ends the process, besides the crashes and the real-time
// signals: each ends the run in order instead.
constexpr int kTerminating[] = {
    SIGTERM,   SIGHUP,  SIGQUIT, SIGINT, SIGUSR1, SIGUSR2,   SIGALRM,
    SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,  SIGPWR,  SIGSTKFLT,
};
constexpr int kCrashes[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kIgnored[] = {SIGPIPE, SIGXFSZ};

void RecordTerminating(int signal) {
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
  raise(signal);
}

void Handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// A signal the caller left ignored (nohup, a background job of a shell) stays ignored.
void RecordUnlessIgnored(int signal) {
  struct sigaction found {};
  if (sigaction(signal, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) return;
  // No SA_RESTART: a blocked read of a key must wake up to act on the signal.
  Handle(signal, RecordTerminating, 0);
}

// The signals whose handlers record a flag that a wait must not sleep through.
sigset_t RecordedSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kTerminating) sigaddset(&set, s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&set, s);
  sigaddset(&set, SIGCONT);
  return set;
}

WaitEnd PollWithMask(int fd, int timeout_ms, const sigset_t& mask, PollCall poll) {
  pollfd p{fd, POLLIN, 0};
  const timespec limit{timeout_ms / 1000, (timeout_ms % 1000) * 1'000'000L};
  const int ready = poll(&p, 1, timeout_ms < 0 ? nullptr : &limit, &mask);
  if (ready < 0) return errno == EINTR ? WaitEnd::kSignal : WaitEnd::kGone;
  if (ready == 0) return WaitEnd::kTimedOut;
  // A hang-up or an error with nothing left to read.
  return (p.revents & POLLIN) != 0 ? WaitEnd::kReadable : WaitEnd::kGone;
}

}  // namespace

void InstallSignalHandlers() {
  for (int s : kTerminating) RecordUnlessIgnored(s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) RecordUnlessIgnored(s);
  Handle(SIGCONT, RecordContinued, SA_RESTART);
  for (int s : kIgnored) Handle(s, SIG_IGN, 0);
  for (int s : kCrashes) Handle(s, RestoreAndDie, static_cast<int>(SA_RESETHAND));
}

int PendingSignal() {
  return g_pending;
}

bool TakeContinued() {
  if (g_continued == 0) return false;
  g_continued = 0;
  return true;
}

WaitEnd WaitToRead(int fd, int timeout_ms, PollCall poll) {
  const sigset_t held = RecordedSignals();
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &held, &before);
  const WaitEnd end = g_pending != 0 || g_continued != 0
                          ? WaitEnd::kSignal
                          : PollWithMask(fd, timeout_ms, before, poll);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return end;
}

void RaiseDefault(int signal) {
  Handle(signal, SIG_DFL, 0);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace kc
