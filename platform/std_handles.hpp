#pragma once
// Standard input and standard output, handles 0 and 1.

#include <cstddef>
#include <cstring>
#include <string_view>

namespace kc {

class StdHandles {
 public:
  virtual ~StdHandles() = default;
  // Whether the handle is the console (a terminal) rather than a file, a pipe or a device.
  virtual bool InputIsConsole() = 0;
  virtual bool OutputIsConsole() = 0;
  // The next byte of standard input, without waiting for a line; kEndOfInput at the end of
  // input, kInputInterrupted when a terminating signal arrived while it waited.
  static constexpr int kEndOfInput = -1;
  static constexpr int kInputInterrupted = -2;
  virtual int ReadInputByte() = 0;
  // Buffered; a write that fails is ignored, as on DOS. What fits in the room left in the
  // buffer, with room to spare, goes in without a call: a progress line per record comes this
  // way.
  void WriteOutput(std::string_view bytes) {
    if (bytes.size() >= room_) [[unlikely]]
      return WriteBeyondRoom(bytes);
    Copy(Take(bytes.size()), bytes);
  }
  // The bytes and a line end, "\r\n", with one check of the room.
  void WriteOutputLine(std::string_view bytes) {
    if (bytes.size() + 2 >= room_) [[unlikely]] {
      WriteOutput(bytes);
      return WriteOutput("\r\n");
    }
    char* const at = Take(bytes.size() + 2);
    std::memcpy(at + bytes.size(), "\r\n", 2);
    Copy(at, bytes);
  }
  virtual void FlushOutput() = 0;

 protected:
  // The implementation's buffer: where the next bytes go and how many still fit there. With
  // no room given, every write is a call of WriteBeyondRoom.
  void SetRoom(char* free, size_t room) {
    free_ = free;
    room_ = room;
  }
  char* free_space() const { return free_; }
  virtual void WriteBeyondRoom(std::string_view bytes) = 0;

 private:
  // Takes n bytes of the free space, which has room for them, before they are written: written
  // first, free_ would be read again afterwards, as for all the compiler knows the bytes could
  // have changed it.
  char* Take(size_t n) {
    char* const at = free_;
    free_ += n;
    room_ -= n;
    return at;
  }
  static void Copy(char* at, std::string_view bytes) {
    const size_t n = bytes.size();
    // The items of a progress line are short: two moves that may overlap instead of a call.
    if (n >= 8 && n <= 16) {
      std::memcpy(at, bytes.data(), 8);
      std::memcpy(at + n - 8, bytes.data() + n - 8, 8);
    } else {
      std::memcpy(at, bytes.data(), n);
    }
  }

  char* free_ = nullptr;
  size_t room_ = 0;
};

}  // namespace kc
