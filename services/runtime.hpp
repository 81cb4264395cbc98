#pragma once
// The state of one run: the platform it runs on, the console, line input, the open files, and
// the run state that the end of the run reads.

#include <cstdint>

#include "platform/system.hpp"
#include "services/console/console.hpp"
#include "services/console/teletype_con.hpp"
#include "services/files/file_table.hpp"
#include "services/input/line_input.hpp"

namespace kc {

class Runtime {
 public:
  // The run's files go through `disk`.
  Runtime(Platform& platform, Disk& disk);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Platform& platform;
  Console console;
  TeletypeCon con;
  LineInput input;
  FileTable files;
  uint16_t error_number = 0;
  // The run's first failure report or interruption: it decides how the process ends.
  uint16_t first_error = 0;
  // The program statement running: its service call is the one a failure report names.
  Caller caller;
};

}  // namespace kc
