#include "platform/windows/windows_disk.hpp"

#include <windows.h>

#include <algorithm>
#include <limits>

#include "platform/windows/host_names.hpp"
#include "platform/windows/windows_errors.hpp"

namespace kc {
namespace {

// DOS hands out handles 0 to 4 for its standard devices.
constexpr unsigned kFirstHandle = 5;
constexpr uint8_t kDriveC = 2;
constexpr uint8_t kInvalidFunction = 1;
// One ReadFile or WriteFile moves at most this much.
constexpr size_t kMaxChunk = 1u << 30;

using dos::Result;

DWORD DesiredAccess(Access access) {
  switch (access) {
    case Access::kRead:
      return GENERIC_READ;
    case Access::kWrite:
      return GENERIC_WRITE;
    case Access::kReadWrite:
      return GENERIC_READ | GENERIC_WRITE;
  }
  return GENERIC_READ;
}

// As the Linux build's locks: a writer holds the file alone, readers and random access share it
// with each other; another run holding it is a sharing violation.
DWORD ShareMode(Access access) {
  return access == Access::kWrite ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
}

OVERLAPPED At(int64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(static_cast<uint64_t>(offset) & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(offset) >> 32);
  return at;
}

bool SizeOf(HANDLE file, int64_t& size) {
  LARGE_INTEGER value;
  if (!GetFileSizeEx(file, &value)) return false;
  size = value.QuadPart;
  return true;
}

bool CutAt(HANDLE file, int64_t length) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = length;
  return SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end) != 0;
}

// Only files on a disk are files to DOS: a directory is refused by CreateFileW itself, and a
// name that reaches anything else (a pipe, a device) is refused here.
Result RefuseIfNotDisk(HANDLE file) {
  return GetFileType(file) == FILE_TYPE_DISK ? Result::Ok() : Result::Error(dos::kAccessDenied);
}

}  // namespace

WindowsDisk::WindowsDisk(std::wstring root, ConDevice& con) : root_(std::move(root)), con_(con) {}

WindowsDisk::~WindowsDisk() {
  for (const Slot& slot : slots_) {
    if (slot.file != nullptr) CloseHandle(slot.file);
  }
}

std::wstring WindowsDisk::StartDirectory() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return {};
  std::wstring path(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, path.data());
  if (length == 0 || length >= size) return {};
  path.resize(length);
  while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

Result WindowsDisk::AddHandle(Slot slot) {
  slot.used = true;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].used) {
      slots_[i] = slot;
      return Result::Ok(kFirstHandle + static_cast<int64_t>(i));
    }
  }
  slots_.push_back(slot);
  return Result::Ok(kFirstHandle + static_cast<int64_t>(slots_.size() - 1));
}

WindowsDisk::Slot* WindowsDisk::Find(int handle) {
  // A handle below the first one wraps round to an index past every slot.
  size_t index = static_cast<unsigned>(handle) - kFirstHandle;
  if (index >= slots_.size() || !slots_[index].used) return nullptr;
  return &slots_[index];
}

Result WindowsDisk::OpenHost(std::string_view qualified, Access access, bool create) {
  if (std::optional<DosDevice> device = DosDeviceOf(qualified)) {
    return AddHandle({true, nullptr, 0, *device, DeviceInfoOf(*device)});
  }
  std::wstring path;
  Result named = HostPathOf(root_, qualified, path);
  if (!named.ok()) return named;
  const HostCall call = create ? HostCall::kCreate : HostCall::kOpen;
  auto open = [&](Access as) {
    return CreateFileW(path.c_str(), DesiredAccess(as), create ? 0 : ShareMode(as), nullptr,
                       create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE file = open(access);
  // DOS opens a file on a write-protected disk for reading and writing; only writing fails.
  bool write_protected = false;
  if (file == INVALID_HANDLE_VALUE && !create && access == Access::kReadWrite &&
      WriteProtected(GetLastError())) {
    write_protected = true;
    file = open(Access::kRead);
  }
  if (file == INVALID_HANDLE_VALUE) return WindowsError(call, GetLastError());
  Result answer = RefuseIfNotDisk(file);
  // Emptying a file that is empty already is skipped, as the Linux build skips it.
  int64_t size = 0;
  if (answer.ok() && create && (!SizeOf(file, size) || (size != 0 && !CutAt(file, 0)))) {
    answer = WindowsError(call, GetLastError());
  }
  if (!answer.ok()) {
    CloseHandle(file);
    return answer;
  }
  return AddHandle({true, file, 0, DosDevice::kNul, kDriveC, write_protected});
}

Result WindowsDisk::Open(std::string_view qualified, Access access) {
  return OpenHost(qualified, access, false);
}

// DOS's create gives a handle for reading and writing; emptying a file is writing it, so the
// file is held alone.
Result WindowsDisk::Create(std::string_view qualified) {
  return OpenHost(qualified, Access::kReadWrite, true);
}

Result WindowsDisk::Close(int handle) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  HANDLE file = slot->file;
  *slot = Slot{};
  if (file != nullptr && !CloseHandle(file)) {
    return WindowsError(HostCall::kClose, GetLastError());
  }
  return Result::Ok();
}

// What the system's cache still holds would be lost with a power cut or a pulled medium.
Result WindowsDisk::Commit(int handle) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  if (slot->file == nullptr) return Result::Ok();
  // A file system that cannot commit at all has nothing to fail: the data are written.
  if (!FlushFileBuffers(slot->file) && GetLastError() != ERROR_INVALID_FUNCTION) {
    return WindowsError(HostCall::kCommit, GetLastError());
  }
  return Result::Ok();
}

Result WindowsDisk::Read(int handle, std::span<char> into) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return slot->file == nullptr ? ReadDosDevice(slot->device, con_, into) : ReadFile(*slot, into);
}

Result WindowsDisk::Write(int handle, std::span<const char> bytes) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return slot->file == nullptr ? WriteDosDevice(slot->device, con_, bytes)
                               : WriteFile(*slot, bytes);
}

Result WindowsDisk::ReadFile(Slot& slot, std::span<char> into) {
  size_t done = 0;
  while (done < into.size()) {
    OVERLAPPED at = At(slot.position + static_cast<int64_t>(done));
    const auto count = static_cast<DWORD>(std::min(into.size() - done, kMaxChunk));
    DWORD got = 0;
    if (!::ReadFile(slot.file, into.data() + done, count, &got, &at)) {
      const DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF) break;
      if (done == 0) return WindowsError(HostCall::kRead, error);
      break;
    }
    if (got == 0) break;
    done += got;
  }
  slot.position += static_cast<int64_t>(done);
  return Result::Ok(static_cast<int64_t>(done));
}

// An empty write cuts the file at the pointer. What a full disk stops comes out as a short
// count.
Result WindowsDisk::WriteFile(Slot& slot, std::span<const char> bytes) {
  if (slot.write_protected) return Result::Critical(dos::kWriteProtected);
  if (bytes.empty()) {
    int64_t size = 0;
    const bool already_there = SizeOf(slot.file, size) && size == slot.position;
    if (!already_there && !CutAt(slot.file, slot.position) && !FillsDisk(GetLastError())) {
      return WindowsError(HostCall::kWrite, GetLastError());
    }
    return Result::Ok(0);
  }
  size_t done = 0;
  while (done < bytes.size()) {
    OVERLAPPED at = At(slot.position + static_cast<int64_t>(done));
    const auto count = static_cast<DWORD>(std::min(bytes.size() - done, kMaxChunk));
    DWORD put = 0;
    if (!::WriteFile(slot.file, bytes.data() + done, count, &put, &at)) {
      const DWORD error = GetLastError();
      if (done == 0 && !FillsDisk(error)) return WindowsError(HostCall::kWrite, error);
      break;
    }
    if (put == 0) break;
    done += put;
  }
  slot.position += static_cast<int64_t>(done);
  return Result::Ok(static_cast<int64_t>(done));
}

Result WindowsDisk::MovePointer(int handle, int64_t offset, Seek from) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  if (slot->file == nullptr) return Result::Ok(0);
  int64_t base = 0;
  if (from == Seek::kCurrent) {
    base = slot->position;
  } else if (from == Seek::kEnd && !SizeOf(slot->file, base)) {
    return WindowsError(HostCall::kSeek, GetLastError());
  }
  // The base is never negative, so neither bound overflows.
  if (offset < -base || offset > std::numeric_limits<int64_t>::max() - base) {
    return Result::Error(kInvalidFunction);
  }
  slot->position = base + offset;
  return Result::Ok(slot->position);
}

Result WindowsDisk::DeviceInfo(int handle) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return Result::Ok(slot->info);
}

// Only a character device's bits can be set; DOS refuses the call for a file.
Result WindowsDisk::SetDeviceInfo(int handle, uint16_t info) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  if (slot->file != nullptr || (info & 0xFF00) != 0) return Result::Error(kInvalidFunction);
  slot->info = static_cast<uint16_t>(info | dos::kDevCharacter);
  return Result::Ok();
}

uint8_t WindowsDisk::CurrentDrive() {
  return kDriveC;
}

std::optional<std::string> WindowsDisk::CurrentDirectory(uint8_t drive) {
  if (drive != kDriveC) return std::nullopt;
  return std::string();
}

}  // namespace kc
