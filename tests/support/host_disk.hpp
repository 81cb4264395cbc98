#pragma once
// The platform's own disk, with drive C: at a directory of the test's: the Linux one, or the
// Windows one in a Windows build.

#include <filesystem>
#include <memory>

#include "platform/con_device.hpp"
#include "platform/disk.hpp"

namespace kc::test {

std::unique_ptr<Disk> HostDisk(const std::filesystem::path& root, ConDevice& console);

}  // namespace kc::test
