/*
 * Serves up to 255 numbered files over one Disk: records are read at an offset into a file's
 * buffer, and printed text gathers in a buffer before it goes out. Open checks its arguments, gets
 * a handle from DosOpen for a disk file and lets SetUp build the entry, which files_ then owns.
 * Printing runs from SelectPrintFile through PrintText to EndStatement, with selected_ carrying
 * the file number between those calls. Release closes a file that leaves the table, also when an
 * error is raised on the way.
 */
#include "services/files/file_table.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "services/errors/disk_refusals.hpp"
#include "services/errors/run_error.hpp"
#include "services/files/dos_open.hpp"
#include "services/files/file_names.hpp"
#include "services/files/file_output.hpp"
#include "services/files/open_file.hpp"
#include "services/files/own_devices.hpp"

namespace kc {
namespace {

// files_ has 256 places, and place 0 stays empty, so 0 in selected_ can mean that no file is
// selected.
constexpr int kLastNumber = 255;
constexpr size_t kDefaultRecordLength = 128;
constexpr size_t kOutputBufferSize = 512;
constexpr char kEndOfFileByte = 26;
constexpr std::string_view kLineEnd = "\r\n";

// A file leaving the table: its mapped variables become empty texts and its handle is closed,
// unless Close already did that.
class Release {
 public:
  Release(Disk& disk, OpenFileState& file) : disk_(disk), file_(file) {}
  Release(const Release&) = delete;
  Release& operator=(const Release&) = delete;
  // Must run while the OpenFileState still exists, so a Release is declared after the pointer that
  // owns the file. The result of this close is dropped.
  ~Release() {
    for (MappedText* variable : file_.mapped) variable->Attach({});
    if (file_.handle >= 0) disk_.Close(file_.handle);
  }
  dos::Result Close() {
    int handle = file_.handle;
    // Cleared before the call, so that the destructor does not close the handle a second time when
    // this close fails.
    file_.handle = -1;
    return disk_.Close(handle);
  }

 private:
  Disk& disk_;
  OpenFileState& file_;
};

int64_t MovePointer(Disk& disk, int handle, int64_t offset, Seek from) {
  dos::Result moved = disk.MovePointer(handle, offset, from);
  if (!moved.ok()) RaiseMoveRefusal(moved);
  return moved.value;
}

}  // namespace

FileTable::FileTable(Disk& disk, Console& console) : disk_(disk), console_(console) {}

FileTable::~FileTable() {
  for (const auto& file : files_) {
    if (file && file->handle >= 0) disk_.Close(file->handle);
  }
}

OpenFileState* FileTable::Find(int number) const {
  if (number < 1 || number > kLastNumber) return nullptr;
  return files_[static_cast<size_t>(number)].get();
}

void FileTable::Open(std::string_view name, int number, std::optional<int> record_length,
                     OpenMode mode) {
  if (name.empty()) Raise(err::kBadFileNameOrNumber);
  std::optional<OwnDevice> device = OwnDeviceOf(name);
  // The name is judged before the number: when both are wrong, the error of the name is raised.
  std::string qualified = device ? std::string(name) : QualifyName(name, disk_);
  if (number < 1 || number > kLastNumber) Raise(err::kBadFileNameOrNumber);
  if (Find(number) != nullptr) Raise(err::kFileAlreadyOpen);
  if (record_length && *record_length <= 0) Raise(err::kIllegalFunctionCall);
  // A random file's own default stays though the log always names its record length of 64.
  size_t default_length = mode == OpenMode::kRandom ? kDefaultRecordLength : kOutputBufferSize;
  size_t length = record_length ? static_cast<size_t>(*record_length) : default_length;
  if (device) {
    OpenOwnDevice(*device, name, mode);
    SetUp(number, -1, qualified, OpenMode::kOutput, length);
    return;
  }
  if (mode == OpenMode::kOutput) {
    // Only an output open looks for the same file under other numbers; one log may be open for
    // random reading twice.
    for (const auto& file : files_) {
      bool same_disk_file = file && !file->char_device && file->qualified == qualified;
      if (same_disk_file) Raise(err::kFileAlreadyOpen);
    }
  }
  SetUp(number, DosOpen(disk_, qualified, mode), qualified, mode, length);
}

// A handle of -1 is the screen.
void FileTable::SetUp(int number, int handle, std::string_view qualified, OpenMode mode,
                      size_t length) {
  std::unique_ptr<OpenFileState> file;
  // No entry owns the handle yet, so a failed allocation or a refused SetDeviceInfo has to close
  // it before raising.
  try {
    file = std::make_unique<OpenFileState>();
    file->qualified = qualified;
    file->buffer.assign(length, 0);
  } catch (const std::bad_alloc&) {
    if (handle >= 0) disk_.Close(handle);
    Raise(err::kOutOfMemory);
  }
  file->mode = mode;
  file->handle = handle;
  file->screen = handle < 0;
  dos::Result info = file->screen ? dos::Result::Ok() : disk_.DeviceInfo(handle);
  if (info.ok() && (info.value & dos::kDevCharacter) != 0) {
    // The high byte is masked off because DosDisk::SetDeviceInfo refuses a word that has bits set
    // there.
    auto binary = static_cast<uint16_t>((info.value | dos::kDevBinary) & 0x00FF);
    if (!disk_.SetDeviceInfo(handle, binary).ok()) {
      disk_.Close(handle);
      Raise(err::kDeviceIoError);
    }
    file->char_device = true;
    file->console_output = (info.value & dos::kDevConsoleOut) != 0;
    // With room for one byte, each byte goes out in its own write: for "AB", A is written when B
    // arrives and B when the statement ends.
    if (mode == OpenMode::kOutput) file->buffer.assign(1, 0);
  } else {
    // The old contents stay until the first WriteOutBuffer, whose empty write cuts the file at its
    // start.
    file->pending_truncation = file->disk_output();
  }
  files_[static_cast<size_t>(number)] = std::move(file);
}

int64_t FileTable::Length(int number) {
  OpenFileState* file = Find(number);
  if (file == nullptr) Raise(err::kBadFileNameOrNumber);
  if (file->screen) Raise(err::kIllegalFunctionCall);
  if (file->char_device) return 0;
  // Waiting bytes must count too: 512 on the disk and 10 in the buffer give 522. If the disk is
  // full, this raises and the entry is gone.
  if (file->disk_output()) WriteOut(number, *file);
  int64_t position = MovePointer(disk_, file->handle, 0, Seek::kCurrent);
  int64_t length = MovePointer(disk_, file->handle, 0, Seek::kEnd);
  // Measuring moved the pointer to the end; later reads and writes rely on finding it where it
  // was.
  MovePointer(disk_, file->handle, position, Seek::kStart);
  return length;
}

void FileTable::MapFields(int number, std::span<const FieldSpec> fields) {
  OpenFileState* file = Find(number);
  if (file == nullptr || file->mode != OpenMode::kRandom) Raise(err::kBadFileMode);
  // Each call maps from the start of the record again. Fields attached before a failing one stay
  // attached: widths 8 and 60 in a 64-byte record attach the first, then raise because 68 exceeds
  // 64.
  size_t at = 0;
  for (const FieldSpec& field : fields) {
    if (field.width < 0) Raise(err::kIllegalFunctionCall);
    auto width = static_cast<size_t>(field.width);
    if (at + width > file->buffer.size()) Raise(err::kFieldOverflow);
    field.variable->Attach(std::string_view(file->buffer.data() + at, width));
    file->mapped.push_back(field.variable);
    at += width;
  }
}

void FileTable::ReadRecord(int number, int64_t record_number) {
  if (record_number < 1) Raise(err::kBadRecordNumber);
  OpenFileState* file = Find(number);
  if (file == nullptr) Raise(err::kBadFileNameOrNumber);
  if (file->mode != OpenMode::kRandom) Raise(err::kBadFileMode);
  std::span<char> record(file->buffer);
  // Offsets are 64-bit, so any record of a log the host can hold is reachable. A record is never
  // empty, so the bound is checked without overflowing.
  const auto length = static_cast<int64_t>(record.size());
  if (record_number - 1 > std::numeric_limits<int64_t>::max() / length) {
    Raise(err::kBadRecordNumber);
  }
  // Records count from 1: record 3 of length 64 starts at offset 128.
  const int64_t offset = (record_number - 1) * length;
  MovePointer(disk_, file->handle, offset, Seek::kStart);
  dos::Result got = disk_.Read(file->handle, record);
  if (!got.ok()) RaiseRefusal(got, file->char_device);
  if (got.value < static_cast<int64_t>(record.size())) {
    // A read of 20 bytes into a 64-byte record zeroes the other 44, so nothing of the record read
    // before shows through. Past the end of the file the whole record becomes zeros, without an
    // error.
    std::span<char> missing = record.subspan(static_cast<size_t>(std::max<int64_t>(got.value, 0)));
    std::fill(missing.begin(), missing.end(), '\0');
  }
}

OpenFileState& FileTable::FindOutput(int number) const {
  OpenFileState* file = Find(number);
  if (file == nullptr) Raise(err::kBadFileNameOrNumber);
  if (file->mode != OpenMode::kOutput) Raise(err::kBadFileMode);
  return *file;
}

void FileTable::SelectPrintFile(int number) {
  FindOutput(number);
  selected_ = number;
}

void FileTable::PrintText(std::string_view text, Ending ending) {
  OpenFileState* file = Find(selected_);
  // Find(0) is null, so text printed when no file is selected, as after its file was closed, is
  // dropped without an error.
  if (file == nullptr) {
    selected_ = 0;
    return;
  }
  PrintItem(*file, text, ending);
}

void FileTable::PrintItem(OpenFileState& file, std::string_view text, Ending ending) {
  if (file.screen) {
    console_.PrintText(text, ending);
  } else {
    Put(file, text);
    if (ending == Ending::kLineEnd) Put(file, kLineEnd);
  }
  if (ending == Ending::kLineEnd) EndStatement(file);
}

void FileTable::EndStatement() {
  OpenFileState* file = Find(selected_);
  if (file == nullptr) {
    selected_ = 0;
    return;
  }
  EndStatement(*file);
}

// A character device takes each statement as it ends.
void FileTable::EndStatement(OpenFileState& file) {
  const int number = selected_;
  // Cleared before the write, so that a write that raises leaves no file selected; the number is
  // kept aside for WriteOut.
  selected_ = 0;
  if (file.char_device && file.mode == OpenMode::kOutput) WriteOut(number, file);
}

// Into the selected file's output buffer; a full buffer is written out when the next byte comes.
void FileTable::Put(OpenFileState& file, std::string_view bytes) {
  if (file.char_device) {
    for (char byte : bytes) {
      if (byte == kEndOfFileByte) continue;
      if (file.full()) WriteOut(selected_, file);
      file.buffer[file.fill++] = byte;
    }
    return;
  }
  while (!bytes.empty()) {
    // Needs selected_ still set, which is why PrintItem ends the statement only after its last
    // Put.
    if (file.full()) WriteOut(selected_, file);
    // With 500 of 512 bytes waiting, a text of 30 puts in 12; the next round writes the buffer out
    // and takes the other 18.
    size_t count = std::min(bytes.size(), file.buffer.size() - file.fill);
    std::memcpy(file.buffer.data() + file.fill, bytes.data(), count);
    file.fill += count;
    bytes.remove_prefix(count);
  }
}

// Returns only when the bytes were accepted. On a full disk the entry behind `file` is destroyed,
// but the raise keeps callers from touching it again.
void FileTable::WriteOut(int number, OpenFileState& file) {
  if (WriteOutBuffer(disk_, file) == WriteOutcome::kDiskFull) GiveUpFullDisk(number);
}

// What the disk took stays in the file; the file is closed and its number freed before 61.
void FileTable::GiveUpFullDisk(int number) {
  std::unique_ptr<OpenFileState> file = std::move(files_[static_cast<size_t>(number)]);
  if (selected_ == number) selected_ = 0;
  { Release release(disk_, *file); }
  Raise(err::kDiskFull);
}

void FileTable::CloseFile(int number) {
  if (Find(number) == nullptr) return;
  std::unique_ptr<OpenFileState> file = std::move(files_[static_cast<size_t>(number)]);
  if (selected_ == number) selected_ = 0;
  // From here on the file is given up whatever fails.
  Release release(disk_, *file);
  // Character devices have nothing to write here, since EndStatement sends their bytes.
  if (file->disk_output() && WriteOutBuffer(disk_, *file) == WriteOutcome::kDiskFull) {
    Raise(err::kDiskFull);
  }
  if (file->screen) return;
  // Once, after the last write: the run's success then means the file is on the disk.
  if (file->disk_output()) {
    dos::Result committed = disk_.Commit(file->handle);
    if (!committed.ok()) RaiseCommitRefusal(committed);
  }
  // Closed explicitly because the destructor would lose a failure.
  dos::Result closed = release.Close();
  if (!closed.ok()) RaiseRefusal(closed, file->char_device);
}

void FileTable::CloseAll() {
  for (int number = 1; number <= kLastNumber; ++number) CloseFile(number);
}

bool FileTable::AnyOpen() const {
  return std::any_of(files_.begin(), files_.end(),
                     [](const auto& file) { return file != nullptr; });
}

}  // namespace kc
