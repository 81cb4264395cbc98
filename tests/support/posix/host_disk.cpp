/*
 * Backs the shared test disk with POSIX files rooted at a directory.
 */
#include "tests/support/host_disk.hpp"

#include "platform/posix/posix_files.hpp"

namespace kc::test {

std::unique_ptr<HostFiles> HostFilesAt(const std::filesystem::path& root) {
  return std::make_unique<PosixFiles>(root);
}

}  // namespace kc::test
