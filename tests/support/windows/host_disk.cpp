#include "tests/support/host_disk.hpp"

#include "platform/windows/windows_disk.hpp"

namespace kc::test {

std::unique_ptr<Disk> HostDisk(const std::filesystem::path& root, ConDevice& console) {
  return std::make_unique<WindowsDisk>(root.wstring(), console);
}

}  // namespace kc::test
