#include "services/files/dos_disk.hpp"

#include <limits>
#include <utility>

namespace kc {
namespace {

// DOS hands out handles 0 to 4 for its standard devices.
constexpr unsigned kFirstHandle = 5;
constexpr uint8_t kDriveC = 2;
constexpr uint8_t kInvalidFunction = 1;

using dos::Result;

// One host call after another at the pointer, until all is moved, a call moves nothing or one
// fails; a failure before anything moved is the answer. The pointer advances by what moved.
template <typename Bytes, typename Move>
Result Transfer(int64_t& position, Bytes bytes, Move move) {
  size_t done = 0;
  while (done < bytes.size()) {
    Result moved = move(position + static_cast<int64_t>(done), bytes.subspan(done));
    if (!moved.ok()) {
      if (done == 0) return moved;
      break;
    }
    if (moved.value == 0) break;
    done += static_cast<size_t>(moved.value);
  }
  position += static_cast<int64_t>(done);
  return Result::Ok(static_cast<int64_t>(done));
}

// Writers hold a file alone; readers and random access share it.
Sharing SharingFor(Access access) {
  return access == Access::kWrite ? Sharing::kExclusive : Sharing::kShared;
}

}  // namespace

Result DosDisk::AddHandle(Slot slot) {
  slot.used = true;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].used) {
      slots_[i] = std::move(slot);
      return Result::Ok(kFirstHandle + static_cast<int64_t>(i));
    }
  }
  slots_.push_back(std::move(slot));
  return Result::Ok(kFirstHandle + static_cast<int64_t>(slots_.size() - 1));
}

DosDisk::Slot* DosDisk::Find(int handle) {
  if (handle < static_cast<int>(kFirstHandle)) return nullptr;
  const size_t index = static_cast<size_t>(handle) - kFirstHandle;
  if (index >= slots_.size() || !slots_[index].used) return nullptr;
  return &slots_[index];
}

Result DosDisk::OpenHandle(std::string_view qualified, Access access, Sharing sharing,
                           bool create) {
  if (std::optional<DosDevice> device = DosDeviceOf(qualified)) {
    return AddHandle({true, nullptr, 0, *device, DeviceInfoOf(*device)});
  }
  OpenedFile opened;
  Result answer = files_.Open(qualified, access, sharing, create, opened);
  if (!answer.ok()) return answer;
  return AddHandle(
      {true, std::move(opened.file), 0, DosDevice::kNul, kDriveC, opened.write_protected});
}

Result DosDisk::Open(std::string_view qualified, Access access) {
  return OpenHandle(qualified, access, SharingFor(access), false);
}

// DOS's create gives a handle for reading and writing; emptying a file is writing it, so the
// file is held alone.
Result DosDisk::Create(std::string_view qualified) {
  return OpenHandle(qualified, Access::kReadWrite, Sharing::kExclusive, true);
}

Result DosDisk::Close(int handle) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  std::unique_ptr<HostFile> file = std::move(slot->file);
  *slot = Slot{};
  return file != nullptr ? file->Close() : Result::Ok();
}

Result DosDisk::Commit(int handle) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return slot->file != nullptr ? slot->file->Commit() : Result::Ok();
}

Result DosDisk::Read(int handle, std::span<char> into) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return slot->file == nullptr ? ReadDosDevice(slot->device, con_, into)
                               : ReadFromFile(*slot, into);
}

Result DosDisk::Write(int handle, std::span<const char> bytes) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return slot->file == nullptr ? WriteDosDevice(slot->device, con_, bytes)
                               : WriteToFile(*slot, bytes);
}

Result DosDisk::ReadFromFile(Slot& slot, std::span<char> into) {
  HostFile& file = *slot.file;
  return Transfer(slot.position, into,
                  [&file](int64_t at, std::span<char> part) { return file.ReadAt(at, part); });
}

// An empty write cuts the file at the pointer. What a full disk stops comes out as a short
// count.
Result DosDisk::WriteToFile(Slot& slot, std::span<const char> bytes) {
  if (slot.write_protected) return Result::Critical(dos::kWriteProtected);
  HostFile& file = *slot.file;
  if (bytes.empty()) {
    // Cutting a file where it ends already is skipped: on some file systems any truncation
    // makes the closing flush the whole file.
    Result size = file.Size();
    if (size.ok() && size.value == slot.position) return Result::Ok(0);
    Result cut = file.Cut(slot.position);
    return cut.ok() ? Result::Ok(0) : cut;
  }
  return Transfer(slot.position, bytes, [&file](int64_t at, std::span<const char> part) {
    return file.WriteAt(at, part);
  });
}

Result DosDisk::MovePointer(int handle, int64_t offset, Seek from) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  if (slot->file == nullptr) return Result::Ok(0);
  int64_t base = 0;
  if (from == Seek::kCurrent) {
    base = slot->position;
  } else if (from == Seek::kEnd) {
    Result size = slot->file->Size();
    if (!size.ok()) return size;
    base = size.value;
  }
  // The base is never negative, so neither bound overflows.
  if (offset < -base || offset > std::numeric_limits<int64_t>::max() - base) {
    return Result::Error(kInvalidFunction);
  }
  slot->position = base + offset;
  return Result::Ok(slot->position);
}

Result DosDisk::DeviceInfo(int handle) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return Result::Ok(slot->info);
}

// Only a character device's bits can be set; DOS refuses the call for a file.
Result DosDisk::SetDeviceInfo(int handle, uint16_t info) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  if (slot->file != nullptr || (info & 0xFF00) != 0) return Result::Error(kInvalidFunction);
  slot->info = static_cast<uint16_t>(info | dos::kDevCharacter);
  return Result::Ok();
}

uint8_t DosDisk::CurrentDrive() {
  return kDriveC;
}

std::optional<std::string> DosDisk::CurrentDirectory(uint8_t drive) {
  if (drive != kDriveC) return std::nullopt;
  return std::string();
}

}  // namespace kc
