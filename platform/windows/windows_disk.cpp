#include "platform/windows/windows_disk.hpp"

#include <windows.h>

#include <algorithm>

#include "platform/windows/host_names.hpp"
#include "platform/windows/windows_errors.hpp"

namespace kc {
namespace {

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

class WindowsFile : public HostFile {
 public:
  explicit WindowsFile(HANDLE file) : file_(file) {}
  ~WindowsFile() override {
    if (file_ != nullptr) CloseHandle(file_);
  }
  WindowsFile(const WindowsFile&) = delete;
  WindowsFile& operator=(const WindowsFile&) = delete;

  Result Read(int64_t offset, std::span<char> into) override {
    OVERLAPPED at = At(offset);
    DWORD got = 0;
    if (!::ReadFile(file_, into.data(), Chunk(into.size()), &got, &at)) {
      const DWORD error = GetLastError();
      return error == ERROR_HANDLE_EOF ? Result::Ok(0) : WindowsError(WindowsCall::kRead, error);
    }
    return Result::Ok(got);
  }

  // What a full disk stops is a write of nothing.
  Result Write(int64_t offset, std::span<const char> bytes) override {
    OVERLAPPED at = At(offset);
    DWORD put = 0;
    if (!::WriteFile(file_, bytes.data(), Chunk(bytes.size()), &put, &at)) {
      const DWORD error = GetLastError();
      return FillsDisk(error) ? Result::Ok(0) : WindowsError(WindowsCall::kWrite, error);
    }
    return Result::Ok(put);
  }

  Result Size() override {
    int64_t size = 0;
    if (!SizeOf(file_, size)) return WindowsError(WindowsCall::kSeek, GetLastError());
    return Result::Ok(size);
  }

  Result Cut(int64_t length) override {
    if (!CutAt(file_, length) && !FillsDisk(GetLastError())) {
      return WindowsError(WindowsCall::kWrite, GetLastError());
    }
    return Result::Ok();
  }

  // What the system's cache still holds would be lost with a power cut or a pulled medium. A
  // file system that cannot commit at all has nothing to fail: the data are written.
  Result Commit() override {
    if (!FlushFileBuffers(file_) && GetLastError() != ERROR_INVALID_FUNCTION) {
      return WindowsError(WindowsCall::kCommit, GetLastError());
    }
    return Result::Ok();
  }

  Result Close() override {
    HANDLE file = file_;
    file_ = nullptr;
    if (!CloseHandle(file)) return WindowsError(WindowsCall::kClose, GetLastError());
    return Result::Ok();
  }

 private:
  static DWORD Chunk(size_t size) { return static_cast<DWORD>(std::min(size, kMaxChunk)); }

  HANDLE file_;
};

}  // namespace

WindowsDisk::WindowsDisk(std::wstring root, ConDevice& con)
    : DosHandleDisk(con), root_(std::move(root)) {}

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

Result WindowsDisk::OpenHostFile(std::string_view qualified, Access access, bool create,
                                 OpenedFile& opened) {
  std::wstring path;
  Result named = HostPathOf(root_, qualified, path);
  if (!named.ok()) return named;
  const WindowsCall call = create ? WindowsCall::kCreate : WindowsCall::kOpen;
  // Emptying a file is writing it, so a create holds the file alone.
  auto open = [&](Access as) {
    return CreateFileW(path.c_str(), DesiredAccess(as), create ? 0 : ShareMode(as), nullptr,
                       create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE file = open(access);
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
  opened = {std::make_unique<WindowsFile>(file), write_protected};
  return Result::Ok();
}

}  // namespace kc
