// Runs a command with the standard handles and directory it is given and reports its wall time,
// its peak resident memory and how it ended. The kernel counts the memory of the process that
// calls exec into the child's peak, so a large starter (a script interpreter) would show in
// every figure; this launcher is small and linked statically.
//
//   bench_launch REPORT COMMAND [ARGS...]
//
// REPORT receives "SECONDS PEAK_KB STATUS CPU_SECONDS" (wall time, peak resident set, wait
// status, user and system time together).

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>

#include "bench/monotonic_clock.hpp"

extern char** environ;

namespace {

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s REPORT COMMAND [ARGS...]\n", argv[0]);
    return 2;
  }
  const double start = kc::bench::Now();
  pid_t child = 0;
  if (posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
    std::perror(argv[2]);
    return 127;
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    return 1;
  }
  const double seconds = kc::bench::Now() - start;
  std::FILE* report = std::fopen(argv[1], "w");
  if (report == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const double cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  std::fprintf(report, "%.6f %ld %d %.6f\n", seconds, usage.ru_maxrss, status, cpu);
  return std::fclose(report) == 0 ? 0 : 1;
}
