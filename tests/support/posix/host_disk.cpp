/*
 * Provides HostDisk as a PosixDisk over the test's directory and console.
 */
#include "tests/support/host_disk.hpp"

#include "platform/posix/posix_disk.hpp"

namespace kc::test {

std::unique_ptr<Disk> HostDisk(const std::filesystem::path& root, ConDevice& console) {
  return std::make_unique<PosixDisk>(root, console);
}

}  // namespace kc::test
