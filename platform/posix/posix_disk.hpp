#pragma once
// The disk over POSIX. Drive C: is the start directory; each component of a name is looked up in
// its host directory, and every host failure comes out as the answer DOS would have given.

#include <filesystem>

#include "platform/con_device.hpp"
#include "platform/dos_handle_disk.hpp"

namespace kc {

class PosixDisk : public DosHandleDisk {
 public:
  // root: the start directory, the root of drive C:. console: what the CON device reads and
  // writes.
  PosixDisk(const std::filesystem::path& root, ConDevice& con);
  ~PosixDisk() override;

 protected:
  dos::Result OpenHostFile(std::string_view qualified, Access access, bool create,
                           OpenedFile& opened) override;

 private:
  int root_fd_;
};

}  // namespace kc
