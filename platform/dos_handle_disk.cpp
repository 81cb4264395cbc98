#include "platform/dos_handle_disk.hpp"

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

}  // namespace

Result DosHandleDisk::AddHandle(Slot slot) {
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

DosHandleDisk::Slot* DosHandleDisk::Find(int handle) {
  // A handle below the first one wraps round to an index past every slot.
  size_t index = static_cast<unsigned>(handle) - kFirstHandle;
  if (index >= slots_.size() || !slots_[index].used) return nullptr;
  return &slots_[index];
}

Result DosHandleDisk::OpenHandle(std::string_view qualified, Access access, bool create) {
  if (std::optional<DosDevice> device = DosDeviceOf(qualified)) {
    return AddHandle({true, nullptr, 0, *device, DeviceInfoOf(*device)});
  }
  OpenedFile opened;
  Result answer = OpenHostFile(qualified, access, create, opened);
  if (!answer.ok()) return answer;
  return AddHandle(
      {true, std::move(opened.file), 0, DosDevice::kNul, kDriveC, opened.write_protected});
}

Result DosHandleDisk::Open(std::string_view qualified, Access access) {
  return OpenHandle(qualified, access, false);
}

// DOS's create gives a handle for reading and writing.
Result DosHandleDisk::Create(std::string_view qualified) {
  return OpenHandle(qualified, Access::kReadWrite, true);
}

Result DosHandleDisk::Close(int handle) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  std::unique_ptr<HostFile> file = std::move(slot->file);
  *slot = Slot{};
  return file != nullptr ? file->Close() : Result::Ok();
}

Result DosHandleDisk::Commit(int handle) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return slot->file != nullptr ? slot->file->Commit() : Result::Ok();
}

Result DosHandleDisk::Read(int handle, std::span<char> into) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return slot->file == nullptr ? ReadDosDevice(slot->device, con_, into)
                               : ReadFromFile(*slot, into);
}

Result DosHandleDisk::Write(int handle, std::span<const char> bytes) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return slot->file == nullptr ? WriteDosDevice(slot->device, con_, bytes)
                               : WriteToFile(*slot, bytes);
}

Result DosHandleDisk::ReadFromFile(Slot& slot, std::span<char> into) {
  HostFile& file = *slot.file;
  return Transfer(slot.position, into,
                  [&file](int64_t at, std::span<char> part) { return file.Read(at, part); });
}

// An empty write cuts the file at the pointer. What a full disk stops comes out as a short
// count.
Result DosHandleDisk::WriteToFile(Slot& slot, std::span<const char> bytes) {
  if (slot.write_protected) return Result::Critical(dos::kWriteProtected);
  if (bytes.empty()) {
    Result size = slot.file->Size();
    if (size.ok() && size.value == slot.position) return Result::Ok(0);
    Result cut = slot.file->Cut(slot.position);
    return cut.ok() ? Result::Ok(0) : cut;
  }
  HostFile& file = *slot.file;
  return Transfer(slot.position, bytes,
                  [&file](int64_t at, std::span<const char> part) { return file.Write(at, part); });
}

// base is never negative, so neither bound can overflow.
Result DosHandleDisk::MoveTo(Slot& slot, int64_t base, int64_t offset) {
  if (offset < -base || offset > std::numeric_limits<int64_t>::max() - base) {
    return Result::Error(kInvalidFunction);
  }
  slot.position = base + offset;
  return Result::Ok(slot.position);
}

Result DosHandleDisk::MovePointer(int handle, int64_t offset, Seek from) {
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
  return MoveTo(*slot, base, offset);
}

// The pointer is this disk's own: the move and the read are one look-up and the read's host
// calls.
PositionedRead DosHandleDisk::ReadAt(int handle, int64_t offset, std::span<char> into) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return {Result::Error(dos::kInvalidHandle), {}};
  if (slot->file == nullptr) return {Result::Ok(0), ReadDosDevice(slot->device, con_, into)};
  Result moved = MoveTo(*slot, 0, offset);
  if (!moved.ok()) return {moved, {}};
  return {moved, ReadFromFile(*slot, into)};
}

Result DosHandleDisk::DeviceInfo(int handle) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return Result::Ok(slot->info);
}

// Only a character device's bits can be set; DOS refuses the call for a file.
Result DosHandleDisk::SetDeviceInfo(int handle, uint16_t info) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  if (slot->file != nullptr || (info & 0xFF00) != 0) return Result::Error(kInvalidFunction);
  slot->info = static_cast<uint16_t>(info | dos::kDevCharacter);
  return Result::Ok();
}

uint8_t DosHandleDisk::CurrentDrive() {
  return kDriveC;
}

std::optional<std::string> DosHandleDisk::CurrentDirectory(uint8_t drive) {
  if (drive != kDriveC) return std::nullopt;
  return std::string();
}

}  // namespace kc
