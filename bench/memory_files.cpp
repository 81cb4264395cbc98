/*
 * Folds the bytes written to a file into running sums, so its cost in memory stays the same
 * however long it grows. Open looks a name up in the map, or puts an empty Checksum there, and
 * hands out a MemoryFile bound to that entry. Writes through the handle land in the map's own
 * Checksum, where the totals can be read once the handle is gone.
 */
#include "bench/little_endian_word.hpp"
#include "bench/memory_platform.hpp"

namespace kc::bench {
namespace {

constexpr size_t kWord = 8;

}  // namespace

void Checksum::Add(const char* bytes, size_t count) {
  // Taken before size_ grows: at size 13, five bytes wait in partial_ and the next one shifts by
  // 40 bits.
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
  // If any bytes remain here, partial_ is zero, so OR-ing them in is enough.
  for (size_t i = 0; i < count; ++i)
    partial_ |= uint64_t{static_cast<uint8_t>(bytes[i])} << (8 * i);
}

uint64_t Checksum::sum() const {
  return sum_ + partial_;
}

uint64_t Checksum::sum_of_sums() const {
  // At a whole number of words the last running sum is already in.
  return sum_of_sums_ + (size_ % kWord != 0 ? sum() : 0);
}

namespace {

class MemoryFile : public HostFile {
 public:
  explicit MemoryFile(Checksum& file) : file_(file) {}
  dos::Result ReadAt(int64_t, std::span<char>) override {
    return dos::Result::Error(dos::kAccessDenied);
  }
  dos::Result WriteAt(int64_t offset, std::span<const char> bytes) override {
    if (offset != file_.size()) return dos::Result::Error(dos::kAccessDenied);
    file_.Add(bytes.data(), bytes.size());
    return dos::Result::Ok(static_cast<int64_t>(bytes.size()));
  }
  dos::Result Size() override { return dos::Result::Ok(file_.size()); }
  dos::Result Cut(int64_t length) override {
    return length == file_.size() ? dos::Result::Ok() : dos::Result::Error(dos::kAccessDenied);
  }
  dos::Result Commit() override { return dos::Result::Ok(); }
  dos::Result Close() override { return dos::Result::Ok(); }

 private:
  // Map entries stay in place when others are added, so the reference holds until its entry is
  // erased.
  Checksum& file_;
};

}  // namespace

dos::Result MemoryFiles::Open(std::string_view qualified, Access, Sharing, bool create,
                              OpenedFile& opened) {
  auto found = files.find(qualified);
  if (create) {
    found = files.insert_or_assign(std::string(qualified), Checksum()).first;
  } else if (found == files.end()) {
    return dos::Result::Error(dos::kFileNotFound);
  }
  opened.file = std::make_unique<MemoryFile>(found->second);
  return dos::Result::Ok();
}

}  // namespace kc::bench
