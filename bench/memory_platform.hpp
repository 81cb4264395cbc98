#pragma once
// A platform held wholly in memory: a screen nobody sees, no keyboard, and host files that keep
// only their size and a checksum of their bytes. The in-memory conversion runs the
// project's own services on it, so that its figure is the cost of the formatting and the file
// layer's buffer alone, not of a stand-in holding the whole ADIF text.

#include <map>
#include <string>

#include "platform/con_device.hpp"
#include "platform/memory_display.hpp"
#include "platform/no_keyboard.hpp"
#include "platform/std_handles.hpp"
#include "platform/system.hpp"
#include "services/files/dos_disk.hpp"

namespace kc::bench {

// The bytes written to a file, in order, as 8-byte words of the first byte lowest (the last one
// padded with zeros): `sum` adds the words and `sum_of_sums` adds each running sum, both modulo
// 2^64, so a byte moved or changed shows.
class Checksum {
 public:
  void Add(const char* bytes, size_t count);
  int64_t size() const { return size_; }
  uint64_t sum() const;
  uint64_t sum_of_sums() const;

 private:
  void AddWord(uint64_t word) {
    sum_ += word;
    sum_of_sums_ += sum_;
  }
  int64_t size_ = 0;
  uint64_t sum_ = 0;
  uint64_t sum_of_sums_ = 0;
  uint64_t partial_ = 0;  // the bytes of a word not yet whole
};

// Files are written from their start to their end; reading them or writing anywhere else is
// refused, so a conversion that did would fail instead of being measured.
class MemoryFiles : public HostFiles {
 public:
  // The files by qualified DOS name.
  std::map<std::string, Checksum, std::less<>> files;

  dos::Result Open(std::string_view qualified, Access access, Sharing sharing, bool create,
                   OpenedFile& opened) override;
};

class QuietSystem : public System {
 public:
  std::optional<std::string> Environment(std::string_view) override { return std::nullopt; }
  int PendingEnd() override { return 0; }
  void Pause() override {}
  bool WindowClosesAtEnd() override { return false; }
};

// Standard input at its end, standard output dropped.
class NoStdHandles : public StdHandles {
 public:
  bool InputIsConsole() override { return false; }
  bool OutputIsConsole() override { return false; }
  int ReadInputByte() override { return -1; }
  void WriteOutput(std::string_view) override {}
  void FlushOutput() override {}
};

struct MemoryPlatform {
  QuietSystem system;
  MemoryFiles files;
  NoStdHandles std_handles;
  MemoryDisplay display;
  NoKeyboard keyboard;
  ConRelay con;
  Platform platform{system, files, std_handles, display, keyboard, con};
  // The services' own DOS disk over the files, as a run has it.
  DosDisk disk{files, con};
};

}  // namespace kc::bench
