#include <algorithm>

#include "bench/memory_platform.hpp"

namespace kc::bench {
namespace {

// Handles 0 to 4 are DOS's own.
constexpr int kFirstHandle = 5;

}  // namespace

MemoryDisk::Handle* MemoryDisk::Find(int handle) {
  size_t index = static_cast<size_t>(handle - kFirstHandle);
  if (handle < kFirstHandle || index >= handles_.size() || handles_[index].file == nullptr) {
    return nullptr;
  }
  return &handles_[index];
}

int MemoryDisk::Add(std::string& file) {
  handles_.push_back({&file, 0});
  return kFirstHandle + static_cast<int>(handles_.size()) - 1;
}

dos::Result MemoryDisk::Open(std::string_view qualified, Access) {
  auto found = files.find(qualified);
  if (found == files.end()) return dos::Result::Error(dos::kFileNotFound);
  return dos::Result::Ok(Add(found->second));
}

dos::Result MemoryDisk::Create(std::string_view qualified) {
  std::string& file = files[std::string(qualified)];
  file.clear();
  return dos::Result::Ok(Add(file));
}

dos::Result MemoryDisk::Close(int handle) {
  Handle* h = Find(handle);
  if (h == nullptr) return dos::Result::Error(dos::kInvalidHandle);
  h->file = nullptr;
  return dos::Result::Ok();
}

dos::Result MemoryDisk::Read(int handle, std::span<char> into) {
  Handle* h = Find(handle);
  if (h == nullptr) return dos::Result::Error(dos::kInvalidHandle);
  int64_t size = static_cast<int64_t>(h->file->size());
  int64_t count = std::clamp<int64_t>(size - h->position, 0, static_cast<int64_t>(into.size()));
  std::copy_n(h->file->data() + std::min(h->position, size), count, into.data());
  h->position += count;
  return dos::Result::Ok(count);
}

dos::Result MemoryDisk::Write(int handle, std::span<const char> bytes) {
  Handle* h = Find(handle);
  if (h == nullptr) return dos::Result::Error(dos::kInvalidHandle);
  size_t at = static_cast<size_t>(h->position);
  std::string& file = *h->file;
  // An empty write cuts the file at the file pointer.
  if (bytes.empty()) file.resize(at);
  if (file.size() < at) file.resize(at);
  size_t over = std::min(bytes.size(), file.size() - at);
  std::copy_n(bytes.data(), over, file.data() + at);
  // From a pointer and a count: appending from a pair of iterators goes through a temporary.
  file.append(bytes.data() + over, bytes.size() - over);
  h->position += static_cast<int64_t>(bytes.size());
  return dos::Result::Ok(static_cast<int64_t>(bytes.size()));
}

dos::Result MemoryDisk::MovePointer(int handle, int64_t offset, Seek from) {
  Handle* h = Find(handle);
  if (h == nullptr) return dos::Result::Error(dos::kInvalidHandle);
  int64_t base = from == Seek::kStart     ? 0
                 : from == Seek::kCurrent ? h->position
                                          : static_cast<int64_t>(h->file->size());
  h->position = base + offset;
  return dos::Result::Ok(h->position);
}

dos::Result MemoryDisk::DeviceInfo(int handle) {
  if (Find(handle) == nullptr) return dos::Result::Error(dos::kInvalidHandle);
  return dos::Result::Ok(2);  // a disk file on drive C:
}

dos::Result MemoryDisk::SetDeviceInfo(int handle, uint16_t) {
  return Find(handle) == nullptr ? dos::Result::Error(dos::kInvalidHandle) : dos::Result::Ok();
}

std::optional<std::string> MemoryDisk::CurrentDirectory(uint8_t drive) {
  if (drive != 2) return std::nullopt;
  return std::string();
}

}  // namespace kc::bench
