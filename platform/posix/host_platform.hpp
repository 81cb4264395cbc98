#pragma once
// The stand-in for DOS and the PC on this Linux process: the controlling terminal (if any) as
// screen and keyboard, the start directory as drive C:, standard handles 0 and 1.

#include <memory>

#include "platform/system.hpp"

namespace kc {

class HostPlatform {
 public:
  HostPlatform();
  ~HostPlatform();
  HostPlatform(const HostPlatform&) = delete;
  HostPlatform& operator=(const HostPlatform&) = delete;

  Platform& platform() { return *platform_; }

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  std::unique_ptr<Platform> platform_;
};

}  // namespace kc
