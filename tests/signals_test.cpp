#include "platform/posix/signals.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kc {
namespace {

// A SIGTERM raised just before the wait's ppoll call: it lands after the flags were looked at.
int RaiseThenPoll(pollfd* fds, nfds_t count, const timespec* limit, const sigset_t* mask) {
  raise(SIGTERM);
  return ppoll(fds, count, limit, mask);
}

int NoStep(pollfd* fds, nfds_t count, const timespec* limit, const sigset_t* mask) {
  return ppoll(fds, count, limit, mask);
}

struct Arrival {
  const char* when;
  bool before_the_wait;  // while a key was handled, say
  PollCall poll;
};

// A SIGTERM ends a wait on an idle pipe at once, wherever it arrives: before the wait, or
// between the look at the flags and ppoll. A lost one would wait out the limit. Each case runs
// in a child of its own: the handlers and the recorded signal are the process's.
TEST(Signals, ATerminatingSignalEndsTheWaitWhereverItArrives) {
  for (const Arrival& arrival : {Arrival{"before the wait", true, NoStep},
                                 Arrival{"just before ppoll", false, RaiseThenPoll}}) {
    SCOPED_TRACE(arrival.when);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      InstallSignalHandlers();
      int ends[2];
      if (pipe(ends) != 0) _exit(100);
      if (arrival.before_the_wait) raise(SIGTERM);
      const WaitEnd end = WaitToRead(ends[0], 20'000, arrival.poll);
      _exit(PendingSignal() == SIGTERM ? static_cast<int>(end) : 101);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(WaitEnd::kSignal));
  }
}

}  // namespace
}  // namespace kc
