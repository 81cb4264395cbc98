#include "platform/windows/windows_files.hpp"

#include <windows.h>

#include <algorithm>
#include <array>

#include "platform/windows/host_names.hpp"
#include "platform/windows/windows_errors.hpp"

namespace kc {
namespace {

// One ReadFile or WriteFile moves at most this much.
constexpr size_t kMaxChunk = 1u << 30;

using dos::Result;

// The desired access of each access, in the order of its values.
constexpr std::array<DWORD, 3> kDesiredAccess = {GENERIC_READ, GENERIC_WRITE,
                                                 GENERIC_READ | GENERIC_WRITE};

// Another run holding the file against the share mode asked is a sharing violation.
DWORD ShareMode(Sharing sharing) {
  return sharing == Sharing::kExclusive ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
}

OVERLAPPED At(int64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(static_cast<uint64_t>(offset) & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(offset) >> 32);
  return at;
}

DWORD Chunk(size_t size) {
  return static_cast<DWORD>(std::min(size, kMaxChunk));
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
// name that reaches anything else (a pipe, a device) is refused here. Emptying a created file
// that is empty already is skipped, as on Linux.
Result SettleOpened(HANDLE file, HostCall call, bool create) {
  if (GetFileType(file) != FILE_TYPE_DISK) return Result::Error(dos::kAccessDenied);
  int64_t size = 0;
  if (create && (!SizeOf(file, size) || (size != 0 && !CutAt(file, 0)))) {
    return WindowsError(call, GetLastError());
  }
  return Result::Ok();
}

class WindowsFile : public HostFile {
 public:
  explicit WindowsFile(HANDLE file) : file_(file) {}
  ~WindowsFile() override {
    if (file_ != nullptr) CloseHandle(file_);
  }
  WindowsFile(const WindowsFile&) = delete;
  WindowsFile& operator=(const WindowsFile&) = delete;

  Result ReadAt(int64_t offset, std::span<char> into) override {
    OVERLAPPED at = At(offset);
    DWORD got = 0;
    if (!::ReadFile(file_, into.data(), Chunk(into.size()), &got, &at)) {
      const DWORD error = GetLastError();
      return error == ERROR_HANDLE_EOF ? Result::Ok(0) : WindowsError(HostCall::kRead, error);
    }
    return Result::Ok(got);
  }

  // What a full disk stops is a write of nothing.
  Result WriteAt(int64_t offset, std::span<const char> bytes) override {
    OVERLAPPED at = At(offset);
    DWORD put = 0;
    if (!::WriteFile(file_, bytes.data(), Chunk(bytes.size()), &put, &at)) {
      const DWORD error = GetLastError();
      return FillsDisk(error) ? Result::Ok(0) : WindowsError(HostCall::kWrite, error);
    }
    return Result::Ok(put);
  }

  Result Size() override {
    int64_t size = 0;
    if (!SizeOf(file_, size)) return WindowsError(HostCall::kSeek, GetLastError());
    return Result::Ok(size);
  }

  Result Cut(int64_t length) override {
    if (!CutAt(file_, length) && !FillsDisk(GetLastError())) {
      return WindowsError(HostCall::kWrite, GetLastError());
    }
    return Result::Ok();
  }

  // What the system's cache still holds would be lost with a power cut or a pulled medium. A
  // file system that cannot commit at all has nothing to fail: the data are written.
  Result Commit() override {
    if (!FlushFileBuffers(file_) && GetLastError() != ERROR_INVALID_FUNCTION) {
      return WindowsError(HostCall::kCommit, GetLastError());
    }
    return Result::Ok();
  }

  Result Close() override {
    HANDLE file = file_;
    file_ = nullptr;
    if (!CloseHandle(file)) return WindowsError(HostCall::kClose, GetLastError());
    return Result::Ok();
  }

 private:
  HANDLE file_;
};

}  // namespace

std::wstring WindowsFiles::StartDirectory() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return {};
  std::wstring path(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, path.data());
  if (length == 0 || length >= size) return {};
  path.resize(length);
  while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

Result WindowsFiles::Open(std::string_view qualified, Access access, Sharing sharing, bool create,
                          OpenedFile& opened) {
  std::wstring path;
  Result named = HostPathOf(root_, qualified, path);
  if (!named.ok()) return named;
  const HostCall call = create ? HostCall::kCreate : HostCall::kOpen;
  auto open = [&](Access as) {
    return CreateFileW(path.c_str(), kDesiredAccess[static_cast<size_t>(as)], ShareMode(sharing),
                       nullptr, create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
  };
  HANDLE file = open(access);
  // DOS opens a file on a write-protected disk for reading and writing; only writing fails.
  opened.write_protected = file == INVALID_HANDLE_VALUE && !create &&
                           access == Access::kReadWrite && WriteProtected(GetLastError());
  if (opened.write_protected) file = open(Access::kRead);
  if (file == INVALID_HANDLE_VALUE) return WindowsError(call, GetLastError());
  opened.file = std::make_unique<WindowsFile>(file);
  Result settled = SettleOpened(file, call, create);
  if (!settled.ok()) opened.file.reset();  // which closes it
  return settled;
}

}  // namespace kc
