/*
 * Gives tests a HostFiles on the given root, backed by WindowsFiles.
 */
#include "tests/support/host_disk.hpp"

#include "platform/windows/windows_files.hpp"

namespace kc::test {

std::unique_ptr<HostFiles> HostFilesAt(const std::filesystem::path& root) {
  return std::make_unique<WindowsFiles>(root.wstring());
}

}  // namespace kc::test
