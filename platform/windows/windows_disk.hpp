#pragma once
// The disk over Win32. Drive C: is the start directory, and every Windows failure comes out as
// the answer DOS would have given.

#include <string>

#include "platform/con_device.hpp"
#include "platform/dos_handle_disk.hpp"

namespace kc {

class WindowsDisk : public DosHandleDisk {
 public:
  // root: the start directory, the root of drive C:. con: what the CON device reads and writes.
  WindowsDisk(std::wstring root, ConDevice& con);

  // The start directory as Windows names it, without a trailing separator.
  static std::wstring StartDirectory();

 protected:
  dos::Result OpenHostFile(std::string_view qualified, Access access, bool create,
                           OpenedFile& opened) override;

 private:
  std::wstring root_;
};

}  // namespace kc
