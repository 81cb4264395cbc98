#pragma once
// The DOS side of a disk over a host's files: the handle table, DOS's own character devices, the
// file pointer each handle keeps, the one drive C: with its root as current directory. A port
// supplies only the opening of its files and the calls on an open one, each failure already the
// answer DOS would have given.
//
// Each handle keeps its own file pointer, so a record read is one host read at an offset and a
// write one host write at an offset: moving the pointer from the start or the current position
// costs no host call.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/con_device.hpp"
#include "platform/disk.hpp"
#include "platform/dos_devices.hpp"

namespace kc {

// A file the host has open. Destroying it closes it, unless Close has.
class HostFile {
 public:
  virtual ~HostFile() = default;
  // One host read at `offset`; value is the count read, 0 at the end of the file.
  virtual dos::Result Read(int64_t offset, std::span<char> into) = 0;
  // One host write at `offset`; value is the count written, 0 when the disk is full.
  virtual dos::Result Write(int64_t offset, std::span<const char> bytes) = 0;
  // value is the size of the file.
  virtual dos::Result Size() = 0;
  // Cuts or extends the file to `length`; what a full disk stops is no failure.
  virtual dos::Result Cut(int64_t length) = 0;
  // Puts what was written on the disk itself.
  virtual dos::Result Commit() = 0;
  virtual dos::Result Close() = 0;
};

struct OpenedFile {
  std::unique_ptr<HostFile> file;
  // DOS opens a file on a write-protected disk for reading and writing; only writing fails. The
  // host file is then open for reading only.
  bool write_protected = false;
};

class DosHandleDisk : public Disk {
 public:
  // con: what the CON device reads and writes.
  explicit DosHandleDisk(ConDevice& con) : con_(con) {}
  DosHandleDisk(const DosHandleDisk&) = delete;
  DosHandleDisk& operator=(const DosHandleDisk&) = delete;

  dos::Result Open(std::string_view qualified, Access access) final;
  dos::Result Create(std::string_view qualified) final;
  dos::Result Close(int handle) final;
  dos::Result Commit(int handle) final;
  dos::Result Read(int handle, std::span<char> into) final;
  dos::Result Write(int handle, std::span<const char> bytes) final;
  dos::Result MovePointer(int handle, int64_t offset, Seek from) final;
  PositionedRead ReadAt(int handle, int64_t offset, std::span<char> into) final;
  dos::Result DeviceInfo(int handle) final;
  dos::Result SetDeviceInfo(int handle, uint16_t info) final;
  uint8_t CurrentDrive() final;
  std::optional<std::string> CurrentDirectory(uint8_t drive) final;

 protected:
  // Opens the host file of a qualified name that is no DOS device; `create` creates or empties
  // it, with `access` read and write, and holds it alone. value 0 or the DOS answer.
  virtual dos::Result OpenHostFile(std::string_view qualified, Access access, bool create,
                                   OpenedFile& opened) = 0;

 private:
  struct Slot {
    bool used = false;
    std::unique_ptr<HostFile> file;  // none for a device
    int64_t position = 0;
    DosDevice device = DosDevice::kNul;
    uint16_t info = 0;
    bool write_protected = false;
  };

  dos::Result OpenHandle(std::string_view qualified, Access access, bool create);
  dos::Result AddHandle(Slot slot);
  Slot* Find(int handle);
  static dos::Result MoveTo(Slot& slot, int64_t base, int64_t offset);
  static dos::Result ReadFromFile(Slot& slot, std::span<char> into);
  static dos::Result WriteToFile(Slot& slot, std::span<const char> bytes);

  ConDevice& con_;
  std::vector<Slot> slots_;
};

}  // namespace kc
