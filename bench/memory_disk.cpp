#include "bench/little_endian_word.hpp"
#include "bench/memory_platform.hpp"

namespace kc::bench {
namespace {

// Handles 0 to 4 are DOS's own.
constexpr int kFirstHandle = 5;
constexpr size_t kWord = 8;

}  // namespace

void Checksum::Add(const char* bytes, size_t count) {
  auto filled = static_cast<size_t>(size_) % kWord;
  size_ += static_cast<int64_t>(count);
  // The end of a word begun by the write before.
  for (; filled != 0 && count > 0; --count) {
    partial_ |= uint64_t{static_cast<uint8_t>(*bytes++)} << (8 * filled);
    if (++filled == kWord) {
      AddWord(partial_);
      partial_ = 0;
      filled = 0;
    }
  }
  // Summed in locals: as far as the compiler knows, a store to a member could change the bytes,
  // so the sums would be stored and the bytes reloaded for every word.
  uint64_t sum = sum_;
  uint64_t sum_of_sums = sum_of_sums_;
#pragma GCC unroll 8
  for (; count >= kWord; count -= kWord, bytes += kWord) {
    sum += LittleEndianWord(bytes);
    sum_of_sums += sum;
  }
  sum_ = sum;
  sum_of_sums_ = sum_of_sums;
  for (size_t i = 0; i < count; ++i)
    partial_ |= uint64_t{static_cast<uint8_t>(bytes[i])} << (8 * i);
}

uint64_t Checksum::sum() const {
  return sum_ + partial_;
}

uint64_t Checksum::sum_of_sums() const {
  return sum_of_sums_ + (size_ % kWord != 0 ? sum() : 0);
}

MemoryDisk::Handle* MemoryDisk::Find(int handle) {
  size_t index = static_cast<size_t>(handle - kFirstHandle);
  if (handle < kFirstHandle || index >= handles_.size() || handles_[index].file == nullptr) {
    return nullptr;
  }
  return &handles_[index];
}

int MemoryDisk::Add(Checksum& file) {
  handles_.push_back({&file, 0});
  return kFirstHandle + static_cast<int>(handles_.size()) - 1;
}

dos::Result MemoryDisk::Open(std::string_view qualified, Access) {
  auto found = files.find(qualified);
  if (found == files.end()) return dos::Result::Error(dos::kFileNotFound);
  return dos::Result::Ok(Add(found->second));
}

dos::Result MemoryDisk::Create(std::string_view qualified) {
  Checksum& file = files[std::string(qualified)];
  file = Checksum();
  return dos::Result::Ok(Add(file));
}

dos::Result MemoryDisk::Close(int handle) {
  Handle* h = Find(handle);
  if (h == nullptr) return dos::Result::Error(dos::kInvalidHandle);
  h->file = nullptr;
  return dos::Result::Ok();
}

dos::Result MemoryDisk::Read(int handle, std::span<char>) {
  if (Find(handle) == nullptr) return dos::Result::Error(dos::kInvalidHandle);
  return dos::Result::Error(dos::kAccessDenied);
}

// An empty write at the end (the cut of a file opened for output) changes nothing.
dos::Result MemoryDisk::Write(int handle, std::span<const char> bytes) {
  Handle* h = Find(handle);
  if (h == nullptr) return dos::Result::Error(dos::kInvalidHandle);
  if (h->position != h->file->size()) return dos::Result::Error(dos::kAccessDenied);
  h->file->Add(bytes.data(), bytes.size());
  h->position += static_cast<int64_t>(bytes.size());
  return dos::Result::Ok(static_cast<int64_t>(bytes.size()));
}

dos::Result MemoryDisk::MovePointer(int handle, int64_t offset, Seek from) {
  Handle* h = Find(handle);
  if (h == nullptr) return dos::Result::Error(dos::kInvalidHandle);
  int64_t base = from == Seek::kStart ? 0 : from == Seek::kCurrent ? h->position : h->file->size();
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
