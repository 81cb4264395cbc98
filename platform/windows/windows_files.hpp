#pragma once
// The host's files over Win32. Drive C: is the start directory; names become host paths as
// host_names.hpp says, the sharing is CreateFileW's share mode, and every Windows failure comes
// out as the answer DOS would have given.

#include <string>

#include "platform/host_files.hpp"

namespace kc {

class WindowsFiles : public HostFiles {
 public:
  // root: the start directory, the root of drive C:, without a trailing separator.
  explicit WindowsFiles(std::wstring root) : root_(std::move(root)) {}

  dos::Result Open(std::string_view qualified, Access access, Sharing sharing, bool create,
                   OpenedFile& opened) override;

  // The start directory as Windows names it, without a trailing separator.
  static std::wstring StartDirectory();

 private:
  std::wstring root_;
};

}  // namespace kc
