// Records past 2 GiB and 4 GiB of a log, counted and addressed by the file table, over a disk of
// one file that reports any size and holds no bytes: it answers each read with the offset it was
// asked for, so a record shows where it was read from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/memory_display.hpp"
#include "services/files/disk.hpp"
#include "services/files/file_table.hpp"
#include "tests/support/fake_platform.hpp"

namespace kc {
namespace {

constexpr int kHandle = 5;

// A record's bytes as this disk gives them: the offset it starts at, in decimal, then blanks.
std::string RecordAt(int64_t offset, size_t size) {
  std::string bytes = std::to_string(offset);
  bytes.resize(size, ' ');
  return bytes;
}

class SizedDisk : public Disk {
 public:
  explicit SizedDisk(int64_t size) : size_(size) {}
  const std::vector<int64_t>& read_offsets() const { return read_offsets_; }

  dos::Result Open(std::string_view, Access) override { return dos::Result::Ok(kHandle); }
  dos::Result Create(std::string_view) override { return dos::Result::Error(dos::kAccessDenied); }
  dos::Result Close(int) override { return dos::Result::Ok(); }
  dos::Result Read(int, std::span<char> into) override {
    read_offsets_.push_back(pointer_);
    const int64_t count = std::clamp<int64_t>(size_ - pointer_, 0, std::ssize(into));
    const std::string record = RecordAt(pointer_, into.size());
    std::copy_n(record.begin(), count, into.begin());
    pointer_ += count;
    return dos::Result::Ok(count);
  }
  dos::Result Write(int, std::span<const char>) override {
    return dos::Result::Error(dos::kAccessDenied);
  }
  dos::Result MovePointer(int, int64_t offset, Seek from) override {
    const int64_t base[] = {0, pointer_, size_};
    pointer_ = base[static_cast<size_t>(from)] + offset;
    return dos::Result::Ok(pointer_);
  }
  dos::Result DeviceInfo(int) override { return dos::Result::Ok(2); }  // a file on C:
  dos::Result SetDeviceInfo(int, uint16_t) override { return dos::Result::Ok(); }
  uint8_t CurrentDrive() override { return 2; }
  std::optional<std::string> CurrentDirectory(uint8_t drive) override {
    return drive == 2 ? std::optional<std::string>("") : std::nullopt;
  }

 private:
  int64_t size_;
  int64_t pointer_ = 0;
  std::vector<int64_t> read_offsets_;
};

TEST(RecordPositions, RecordsPastTwoAndFourGibibytesAreCountedAndReadWhereTheyLie) {
  constexpr int64_t kSize = (int64_t{5} << 32) + 100;  // 335,544,321 records and 36 bytes
  SizedDisk disk(kSize);
  MemoryDisplay display;
  test::FakeStdHandles std_handles;
  Console console(display, std_handles);
  FileTable files(disk, console);
  files.Open("BIG.LOG", 1, 64, OpenMode::kRandom);
  MappedText record;
  const std::vector<FieldSpec> fields = {{64, &record}};
  files.MapFields(1, fields);

  EXPECT_EQ(files.Length(1), kSize);
  const int64_t last = kSize / 64;
  // The records around 2 GiB, around 4 GiB, the last whole one and the part after it.
  const std::vector<int64_t> numbers = {33'554'432, 33'554'433, 67'108'864,
                                        67'108'865, last,       last + 1};
  for (int64_t number : numbers) {
    SCOPED_TRACE(number);
    files.ReadRecord(1, number);
    const int64_t offset = (number - 1) * 64;
    std::string expected = RecordAt(offset, 64);
    if (number > last) std::fill(expected.begin() + 36, expected.end(), '\0');
    EXPECT_EQ(record.text(), expected);
  }
  std::vector<int64_t> offsets;
  for (int64_t number : numbers) offsets.push_back((number - 1) * 64);
  EXPECT_EQ(disk.read_offsets(), offsets);
  files.CloseAll();
}

}  // namespace
}  // namespace kc
