#pragma once
// The host's files as the DOS side of the disk needs them, and nothing more: the DOS handles,
// devices, file pointers and drive live once in the services above, so a host supplies only the
// opening of its files and the calls on an open one. Abstract so that each host (Linux, Windows,
// the browser's memory) fills it, and so that tests can put faults in its place that a real
// machine cannot produce on demand.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/dos_errors.hpp"

namespace kc {

enum class Access : uint8_t { kRead = 0, kWrite = 1, kReadWrite = 2 };

// What another run of the program may do with a file while this one has it open: a writer
// holds it alone, readers and random access share it. A file held against the asked sharing is
// a sharing violation.
enum class Sharing : uint8_t { kShared, kExclusive };

// A file the host has open. Destroying it closes it, unless Close has. Every failure is already
// the answer DOS would have given.
class HostFile {
 public:
  virtual ~HostFile() = default;
  // One host read at `offset`; value is the count read, 0 at the end of the file.
  virtual dos::Result ReadAt(int64_t offset, std::span<char> into) = 0;
  // One host write at `offset`; value is the count written, short when the disk is full.
  virtual dos::Result WriteAt(int64_t offset, std::span<const char> bytes) = 0;
  // value is the size of the file.
  virtual dos::Result Size() = 0;
  // Cuts or extends the file to `length`.
  virtual dos::Result Cut(int64_t length) = 0;
  // Puts what was written on the disk itself, as DOS's close does.
  virtual dos::Result Commit() = 0;
  virtual dos::Result Close() = 0;
};

struct OpenedFile {
  std::unique_ptr<HostFile> file;
  // DOS opens a file on a write-protected disk for reading and writing; only its writes fail.
  // The host file is then open for reading only.
  bool write_protected = false;
};

class HostFiles {
 public:
  virtual ~HostFiles() = default;
  // Opens the host file of a qualified DOS name ("C:\LOGS\TEST.LOG") that names no DOS device.
  // `create` creates or empties it. value 0, or the DOS answer of the failure.
  virtual dos::Result Open(std::string_view qualified, Access access, Sharing sharing, bool create,
                           OpenedFile& opened) = 0;
};

}  // namespace kc
