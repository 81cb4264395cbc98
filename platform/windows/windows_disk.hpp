#pragma once
// The disk over Win32. Drive C: is the start directory, which is also its current directory;
// there is no other drive. DOS's own character devices are served here, and every Windows
// failure comes out as the answer DOS would have given.
//
// Each handle keeps its own file pointer: a record read is one ReadFile at an offset, a write
// one WriteFile at an offset.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/con_device.hpp"
#include "platform/disk.hpp"
#include "platform/dos_devices.hpp"

namespace kc {

class WindowsDisk : public Disk {
 public:
  // root: the start directory, the root of drive C:. con: what the CON device reads and writes.
  WindowsDisk(std::wstring root, ConDevice& con);
  ~WindowsDisk() override;
  WindowsDisk(const WindowsDisk&) = delete;
  WindowsDisk& operator=(const WindowsDisk&) = delete;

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

  // The start directory as Windows names it, without a trailing separator.
  static std::wstring StartDirectory();

 private:
  struct Slot {
    bool used = false;
    void* file = nullptr;  // the Windows handle; none for a device
    int64_t position = 0;
    DosDevice device = DosDevice::kNul;
    uint16_t info = 0;
    bool write_protected = false;  // a file on a write-protected medium, opened for reading only
  };

  dos::Result OpenHost(std::string_view qualified, Access access, bool create);
  dos::Result AddHandle(Slot slot);
  Slot* Find(int handle);
  dos::Result ReadFile(Slot& slot, std::span<char> into);
  dos::Result WriteFile(Slot& slot, std::span<const char> bytes);

  std::wstring root_;
  ConDevice& con_;
  std::vector<Slot> slots_;
};

}  // namespace kc
