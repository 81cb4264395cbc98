/*
 * Gives numbered handles to host files and DOS devices and carries out the disk calls on them.
 * Opening tries the name as a device first, then asks the host files, and stores the outcome in a
 * slot. The other handle calls look the slot up again and branch on whether it has a file: without
 * one, reads and writes go to the device functions. The file pointer lives in the slot and is
 * passed to the host file as an offset.
 */
#include "platform/web/files_disk.hpp"

#include <limits>

namespace kc {
namespace {

using dos::Result;

// DOS hands out handles 0 to 4 for its standard devices.
constexpr unsigned kFirstHandle = 5;
constexpr uint8_t kDriveC = 2;
constexpr uint8_t kInvalidFunction = 1;

}  // namespace

Result FilesDisk::AddHandle(Slot slot) {
  slot.used = true;
  // The lowest free slot is reused, so with 5, 6 and 7 open, closing 6 makes the next open return
  // 6. The list may grow here, so a pointer from Find must not be kept across this call.
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].used) {
      slots_[i] = std::move(slot);
      return Result::Ok(kFirstHandle + static_cast<int64_t>(i));
    }
  }
  slots_.push_back(std::move(slot));
  return Result::Ok(kFirstHandle + static_cast<int64_t>(slots_.size() - 1));
}

FilesDisk::Slot* FilesDisk::Find(int handle) {
  // A handle below the first one wraps round to an index past every slot.
  size_t index = static_cast<unsigned>(handle) - kFirstHandle;
  // Handle 3 becomes 4294967294 with a 32-bit unsigned and fails the range test, as a closed or
  // unknown handle does.
  if (index >= slots_.size() || !slots_[index].used) return nullptr;
  return &slots_[index];
}

Result FilesDisk::OpenHost(std::string_view qualified, Access access, Sharing sharing,
                           bool create) {
  if (std::optional<DosDevice> device = DosDeviceOf(qualified)) {
    Slot slot;
    slot.device = *device;
    slot.info = DeviceInfoOf(*device);
    return AddHandle(std::move(slot));
  }
  OpenedFile opened;
  Result answer = files_.Open(qualified, access, sharing, create, opened);
  if (!answer.ok()) return answer;
  Slot slot;
  slot.file = std::move(opened.file);
  // For a file the information word is just the drive number, counted from 0 for A:.
  slot.info = kDriveC;
  slot.write_protected = opened.write_protected;
  return AddHandle(std::move(slot));
}

Result FilesDisk::Open(std::string_view qualified, Access access) {
  // Opening for writing alone demands exclusive use; the other access modes share the file.
  return OpenHost(qualified, access,
                  access == Access::kWrite ? Sharing::kExclusive : Sharing::kShared, false);
}

Result FilesDisk::Create(std::string_view qualified) {
  return OpenHost(qualified, Access::kReadWrite, Sharing::kExclusive, true);
}

Result FilesDisk::Close(int handle) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  // The slot is emptied before the host file is closed, so the handle is free again even if that
  // close reports an error.
  Slot closing = std::move(*slot);
  *slot = Slot{};
  return closing.file ? closing.file->Close() : Result::Ok();
}

Result FilesDisk::Commit(int handle) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return slot->file ? slot->file->Commit() : Result::Ok();
}

Result FilesDisk::Read(int handle, std::span<char> into) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  if (!slot->file) return ReadDosDevice(slot->device, con_, into);
  Result read = slot->file->ReadAt(slot->position, into);
  // The pointer moves by the count actually transferred, so a short read leaves it just after the
  // last byte delivered.
  if (read.ok()) slot->position += read.value;
  return read;
}

// An empty write cuts the file at the pointer.
Result FilesDisk::Write(int handle, std::span<const char> bytes) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  if (!slot->file) return WriteDosDevice(slot->device, con_, bytes);
  // Protection is reported at the write rather than at the open, and as a critical error. It is
  // tested before the empty write, since a cut changes the file too.
  if (slot->write_protected) return Result::Critical(dos::kWriteProtected);
  if (bytes.empty()) {
    Result cut = slot->file->Cut(slot->position);
    return cut.ok() ? Result::Ok(0) : cut;
  }
  Result written = slot->file->WriteAt(slot->position, bytes);
  if (written.ok()) slot->position += written.value;
  return written;
}

Result FilesDisk::MovePointer(int handle, int64_t offset, Seek from) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  // A device has no position, so a seek succeeds and answers 0.
  if (!slot->file) return Result::Ok(0);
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

Result FilesDisk::DeviceInfo(int handle) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return Result::Ok(slot->info);
}

// Only a character device's bits can be set; DOS refuses the call for a file.
Result FilesDisk::SetDeviceInfo(int handle, uint16_t info) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  if (slot->file || (info & 0xFF00) != 0) return Result::Error(kInvalidFunction);
  // The character bit is forced on, so a caller cannot make a device look like a file.
  slot->info = static_cast<uint16_t>(info | dos::kDevCharacter);
  return Result::Ok();
}

uint8_t FilesDisk::CurrentDrive() {
  return kDriveC;
}

std::optional<std::string> FilesDisk::CurrentDirectory(uint8_t drive) {
  if (drive != kDriveC) return std::nullopt;
  return std::string();
}

}  // namespace kc
