#pragma once
// Disk and device calls as DOS offers them (functions 3Ch-44h, 19h, 47h). The file layer reaches
// the DOS disk only through this interface, so that tests can put in its place faults that a
// real machine cannot produce on demand.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos_errors.hpp"
#include "platform/host_files.hpp"

namespace kc {

enum class Seek : uint8_t { kStart = 0, kCurrent = 1, kEnd = 2 };

class Disk {
 public:
  virtual ~Disk() = default;

  // The qualified DOS name ("C:\LOGS\TEST.LOG") of an existing file; value is the handle.
  virtual dos::Result Open(std::string_view qualified, Access access) = 0;
  // Creates or empties the file and opens it for reading and writing; value is the handle.
  virtual dos::Result Create(std::string_view qualified) = 0;
  virtual dos::Result Close(int handle) = 0;
  // Puts what was written to the file on the disk itself, as DOS's close does; a host that
  // holds written data back (Linux's page cache) does it here. A disk that holds nothing back
  // has nothing to do.
  virtual dos::Result Commit(int /*handle*/) { return dos::Result::Ok(); }
  // Reads at the file pointer and advances it; value is the count read (0 at the end).
  virtual dos::Result Read(int handle, std::span<char> into) = 0;
  // Writes at the file pointer and advances it; value is the count written, which may be short
  // when the disk is full. An empty write cuts the file at the file pointer.
  virtual dos::Result Write(int handle, std::span<const char> bytes) = 0;
  // value is the new position from the start of the file.
  virtual dos::Result MovePointer(int handle, int64_t offset, Seek from) = 0;
  // value is the device information word (dos::kDev...).
  virtual dos::Result DeviceInfo(int handle) = 0;
  virtual dos::Result SetDeviceInfo(int handle, uint16_t info) = 0;

  // 0 is A:, 2 is C:.
  virtual uint8_t CurrentDrive() = 0;
  // The current directory of a drive without leading or trailing "\" ("" for the root), or
  // nothing when the drive does not exist.
  virtual std::optional<std::string> CurrentDirectory(uint8_t drive) = 0;
};

}  // namespace kc
