#pragma once
// One run of the program on a platform: its start, its failures and its end.

#include "platform/system.hpp"
#include "services/files/disk.hpp"
#include "services/services.hpp"

namespace kc {

// How the process ends: 0 after a normal end, the number of the first failure reported, 1 after
// a start-up refusal; or by the end asked from outside (a signal on Linux) or the one that
// follows an interruption (SIGINT on Linux), taken once everything is put back.
struct Outcome {
  int exit_code = 0;
  int signal = 0;
};

// Start-up, the driver, and the end-of-run steps on the given platform, with the DOS disk over
// the platform's host files.
Outcome RunProgram(Platform& platform, Program& program);

// The same with the run's files going through `disk`: tests put faults between the services and
// the DOS disk this way.
Outcome RunProgram(Platform& platform, Disk& disk, Program& program);

}  // namespace kc
