#pragma once
// The disk over POSIX. Drive C: is the start directory, which is also its current directory;
// there is no other drive. DOS's own character devices are served here, and every host failure
// comes out as the answer DOS would have given.
//
// Each handle keeps its own file pointer, so a record read is one pread and a write one pwrite:
// moving the pointer from the start or the current position costs no host call.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/con_device.hpp"
#include "platform/disk.hpp"
#include "platform/dos_devices.hpp"

namespace kc {

class PosixDisk : public Disk {
 public:
  // root: the start directory, the root of drive C:. console: what the CON device reads and
  // writes.
  PosixDisk(const std::filesystem::path& root, ConDevice& con);
  ~PosixDisk() override;
  PosixDisk(const PosixDisk&) = delete;
  PosixDisk& operator=(const PosixDisk&) = delete;

  dos::Result Open(std::string_view qualified, Access access) override;
  dos::Result Create(std::string_view qualified) override;
  dos::Result Close(int handle) override;
  dos::Result Commit(int handle) override;
  dos::Result Read(int handle, std::span<char> into) override;
  dos::Result Write(int handle, std::span<const char> bytes) override;
  dos::Result MovePointer(int handle, int64_t offset, Seek from) override;
  PositionedRead ReadAt(int handle, int64_t offset, std::span<char> into) override;
  dos::Result DeviceInfo(int handle) override;
  dos::Result SetDeviceInfo(int handle, uint16_t info) override;
  uint8_t CurrentDrive() override;
  std::optional<std::string> CurrentDirectory(uint8_t drive) override;

 private:
  enum class Kind : uint8_t { kFree, kFile, kDevice };
  struct Slot {
    Kind kind = Kind::kFree;
    int fd = -1;
    int64_t position = 0;
    DosDevice device = DosDevice::kNul;
    uint16_t info = 0;
    bool write_protected = false;  // a file on a read-only file system, opened for reading only
  };

  dos::Result OpenHost(std::string_view qualified, int flags, bool create, int lock);
  dos::Result AddHandle(Slot slot);
  Slot* Find(int handle);
  dos::Result ReadFile(Slot& slot, std::span<char> into, size_t done = 0);
  dos::Result WriteFile(Slot& slot, std::span<const char> bytes);

  int root_fd_;
  ConDevice& con_;
  std::vector<Slot> slots_;
};

}  // namespace kc
