#pragma once
// The stand-in for DOS and the PC on this process: the terminal or console (if any) as screen
// and keyboard, the start directory as drive C:, the standard handles as handles 0 and 1. Each
// platform's folder implements it.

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
