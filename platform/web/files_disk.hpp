#pragma once
// The disk calls over a host's files: the handles with their file pointers, DOS's own devices,
// drive C: with its root as the current directory. Each handle's pointer is its own
// bookkeeping, so a record read is one read of the host file.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/con_device.hpp"
#include "platform/disk.hpp"
#include "platform/dos_devices.hpp"

namespace kc {

class FilesDisk : public Disk {
 public:
  FilesDisk(HostFiles& files, ConDevice& con) : files_(files), con_(con) {}

  dos::Result Open(std::string_view qualified, Access access) override;
  dos::Result Create(std::string_view qualified) override;
  dos::Result Close(int handle) override;
  dos::Result Commit(int handle) override;
  dos::Result Read(int handle, std::span<char> into) override;
  dos::Result Write(int handle, std::span<const char> bytes) override;
  dos::Result MovePointer(int handle, int64_t offset, Seek from) override;
  dos::Result DeviceInfo(int handle) override;
  dos::Result SetDeviceInfo(int handle, uint16_t info) override;
  uint8_t CurrentDrive() override;
  std::optional<std::string> CurrentDirectory(uint8_t drive) override;

 private:
  struct Slot {
    bool used = false;
    std::unique_ptr<HostFile> file;  // none for a device
    DosDevice device = DosDevice::kNul;
    uint16_t info = 0;
    int64_t position = 0;
    bool write_protected = false;
  };

  dos::Result OpenHost(std::string_view qualified, Access access, Sharing sharing, bool create);
  dos::Result AddHandle(Slot slot);
  Slot* Find(int handle);

  HostFiles& files_;
  ConDevice& con_;
  std::vector<Slot> slots_;
};

}  // namespace kc
