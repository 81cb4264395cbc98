#pragma once
// A platform held wholly in memory: files in strings, a screen nobody sees, no keyboard. The
// in-memory conversion runs the project's own services on it, so that its figure is the cost
// of the formatting and the file layer's buffer alone.

#include <map>
#include <string>
#include <vector>

#include "platform/console_device.hpp"
#include "platform/disk.hpp"
#include "platform/display.hpp"
#include "platform/keyboard.hpp"
#include "platform/std_handles.hpp"
#include "platform/system.hpp"

namespace kc::bench {

class MemoryDisk : public Disk {
 public:
  // The files by qualified DOS name.
  std::map<std::string, std::string, std::less<>> files;

  dos::Result Open(std::string_view qualified, Access access) override;
  dos::Result Create(std::string_view qualified) override;
  dos::Result Close(int handle) override;
  dos::Result Read(int handle, std::span<char> into) override;
  dos::Result Write(int handle, std::span<const char> bytes) override;
  dos::Result MovePointer(int handle, int64_t offset, Seek from) override;
  dos::Result DeviceInfo(int handle) override;
  dos::Result SetDeviceInfo(int handle, uint16_t info) override;
  uint8_t CurrentDrive() override { return 2; }
  std::optional<std::string> CurrentDirectory(uint8_t drive) override;

 private:
  struct Handle {
    std::string* file = nullptr;
    int64_t position = 0;
  };
  Handle* Find(int handle);
  int Add(std::string& file);
  std::vector<Handle> handles_;
};

class QuietSystem : public System {
 public:
  DosVersion Version() override { return {}; }
  std::optional<std::string> Environment(std::string_view) override { return std::nullopt; }
  int PendingSignal() override { return 0; }
  void Pause() override {}
};

class UnseenDisplay : public Display {
 public:
  TextScreen& screen() override { return screen_; }
  void Refresh(bool) override {}
  void Bell() override {}
  void Restore() override {}

 private:
  TextScreen screen_{80, 25};
};

class NoKeyboard : public Keyboard {
 public:
  bool KeyWaiting() override { return false; }
  std::optional<Key> ReadKey() override { return std::nullopt; }
  void Flush() override {}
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
  MemoryDisk disk;
  NoStdHandles std_handles;
  UnseenDisplay display;
  NoKeyboard keyboard;
  ConsoleRelay con;
  Platform platform{system, disk, std_handles, display, keyboard, con};
};

}  // namespace kc::bench
