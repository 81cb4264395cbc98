#pragma once
// The DOS side of the disk over a host's files: the handle table, DOS's own character devices,
// the file pointer each handle keeps, the one drive C: with its root as current directory. The
// host supplies only the opening of its files and the calls on an open one, each failure already
// the answer DOS would have given.
//
// The pointer is this disk's own bookkeeping: moving it costs no host call, so a record read is
// one host read at an offset and a write one host write at an offset.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/con_device.hpp"
#include "platform/host_files.hpp"
#include "services/files/disk.hpp"
#include "services/files/dos_devices.hpp"

namespace kc {

class DosDisk final : public Disk {
 public:
  // con: what the CON device reads and writes.
  DosDisk(HostFiles& files, ConDevice& con) : files_(files), con_(con) {}
  DosDisk(const DosDisk&) = delete;
  DosDisk& operator=(const DosDisk&) = delete;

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
    int64_t position = 0;
    DosDevice device = DosDevice::kNul;
    uint16_t info = 0;
    bool write_protected = false;
  };

  dos::Result OpenHandle(std::string_view qualified, Access access, Sharing sharing, bool create);
  dos::Result AddHandle(Slot slot);
  Slot* Find(int handle);
  static dos::Result ReadFromFile(Slot& slot, std::span<char> into);
  static dos::Result WriteToFile(Slot& slot, std::span<const char> bytes);

  HostFiles& files_;
  ConDevice& con_;
  std::vector<Slot> slots_;
};

}  // namespace kc
