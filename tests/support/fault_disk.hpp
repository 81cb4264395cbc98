#pragma once
// A Disk that passes every call on to another one, counts the calls and the sizes written, and
// answers a chosen call with a chosen DOS answer instead, or makes a chosen write short.

#include <array>
#include <cstdint>
#include <vector>

#include "services/files/disk.hpp"

namespace kc::test {

enum class DiskCall : uint8_t {
  kOpen,
  kCreate,
  kClose,
  kRead,
  kWrite,
  kSeek,
  kDeviceInfo,
  kSetDeviceInfo,
  kCommit,
};
inline constexpr size_t kDiskCallKinds = 9;

class FaultDisk : public Disk {
 public:
  explicit FaultDisk(Disk& inner) : inner_(inner) {}

  // The nth call of that kind (counting from 1) gets `answer`; it does not reach the inner disk,
  // except a close, whose handle the inner disk still closes.
  void FailAt(DiskCall call, int nth, dos::Result answer);
  // The nth write hands the inner disk only its first `count` bytes and answers what that did.
  void ShortWriteAt(int nth, size_t count);

  int count(DiskCall call) const { return counts_[static_cast<size_t>(call)]; }
  // The byte count of every write asked for, in order (0 for a cut).
  const std::vector<size_t>& write_sizes() const { return write_sizes_; }
  // The access of every open asked for, in order.
  const std::vector<Access>& open_accesses() const { return open_accesses_; }

  dos::Result Open(std::string_view qualified, Access access) override;
  dos::Result Create(std::string_view qualified) override;
  dos::Result Close(int handle) override;
  dos::Result Commit(int handle) override;
  dos::Result Read(int handle, std::span<char> into) override;
  dos::Result Write(int handle, std::span<const char> bytes) override;
  dos::Result MovePointer(int handle, int64_t offset, Seek from) override;
  dos::Result DeviceInfo(int handle) override;
  dos::Result SetDeviceInfo(int handle, uint16_t info) override;
  uint8_t CurrentDrive() override { return inner_.CurrentDrive(); }
  std::optional<std::string> CurrentDirectory(uint8_t drive) override {
    return inner_.CurrentDirectory(drive);
  }

 private:
  struct Fault {
    DiskCall call;
    int nth;
    dos::Result answer;
  };
  // Counts the call; the fault planned for it, if any.
  const Fault* Next(DiskCall call);

  Disk& inner_;
  std::vector<Fault> faults_;
  std::vector<std::pair<int, size_t>> short_writes_;
  std::array<int, kDiskCallKinds> counts_{};
  std::vector<size_t> write_sizes_;
  std::vector<Access> open_accesses_;
};

}  // namespace kc::test
