#pragma once
// The state of one run: the platform it runs on, the console, line input, the open files, and
// the run state that the end of the run reads.

#include <cstdint>

#include "platform/system.hpp"
#include "services/console.hpp"
#include "services/file_access.hpp"
#include "services/line_input.hpp"

namespace kc {

// Where a failing statement stands, shown as segment:offset in the failure report.
struct Location {
  uint16_t segment = 0;
  uint16_t offset = 0;
};

class Runtime {
 public:
  explicit Runtime(Platform& platform);

  Platform& platform;
  Console console;
  LineInput input;
  FileTable files;
  uint16_t error_number = 0;
  Location location;  // of the conversion statement running
};

}  // namespace kc
