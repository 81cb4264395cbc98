#pragma once
// What the process has of DOS and the machine besides files, screen and keyboard.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kc {

class System {
 public:
  virtual ~System() = default;
  virtual std::optional<std::string> Environment(std::string_view name) = 0;
  // The end of the run asked from outside so far (its number as run_end.hpp has it), or 0.
  // The record loop asks before each record.
  virtual int PendingEnd() = 0;
  // The busy pause before the key prompt.
  virtual void Pause() = 0;
  // Whether the console window goes away with this process, taking with it what the run
  // showed: the window was opened for this process alone (a double click), no shell shares it.
  virtual bool WindowClosesAtEnd() = 0;
};

// The parts of the stand-in for DOS and the PC, as the services reach them.
class HostFiles;
class Display;
class Keyboard;
class StdHandles;
class ConRelay;

struct Platform {
  System& system;
  HostFiles& files;  // the host's files, under the DOS disk the services keep
  StdHandles& std_handles;
  Display& display;
  Keyboard& keyboard;
  ConRelay& con;  // DOS's CON device, handed on to the console once the run has one
};

}  // namespace kc
