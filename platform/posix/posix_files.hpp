#pragma once
// The host's files over POSIX. Drive C: is the start directory, where names are found as
// host_paths.hpp says; the sharing is an advisory lock, and every errno comes out as the answer
// DOS would have given.

#include <filesystem>

#include "platform/host_files.hpp"

namespace kc {

class PosixFiles : public HostFiles {
 public:
  // root: the start directory, the root of drive C:.
  explicit PosixFiles(const std::filesystem::path& root);
  ~PosixFiles() override;
  PosixFiles(const PosixFiles&) = delete;
  PosixFiles& operator=(const PosixFiles&) = delete;

  dos::Result Open(std::string_view qualified, Access access, Sharing sharing, bool create,
                   OpenedFile& opened) override;

 private:
  int root_fd_;
};

}  // namespace kc
