#include "platform/posix/posix_disk.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/posix/host_errors.hpp"
#include "platform/posix/host_paths.hpp"

namespace kc {
namespace {

// DOS hands out handles 0 to 4 for its standard devices.
constexpr unsigned kFirstHandle = 5;
constexpr uint8_t kDriveC = 2;
constexpr uint8_t kInvalidFunction = 1;

using dos::Result;

int HostFlags(Access access) {
  switch (access) {
    case Access::kRead:
      return O_RDONLY;
    case Access::kWrite:
      return O_WRONLY;
    case Access::kReadWrite:
      return O_RDWR;
  }
  return O_RDONLY;
}

// Writers hold the file alone; readers share it. Another run holding it is a sharing violation.
int LockFor(Access access) {
  return access == Access::kWrite ? LOCK_EX : LOCK_SH;
}

// Only regular files are files to DOS: directories, FIFOs, sockets and device nodes are refused.
Result RefuseIfNotRegular(int directory_fd, const std::string& name) {
  struct stat status;
  if (fstatat(directory_fd, name.c_str(), &status, 0) != 0) return Result::Ok();
  return S_ISREG(status.st_mode) ? Result::Ok() : Result::Error(dos::kAccessDenied);
}

// A lock the host cannot keep at all (a file system without them) does not stop the open.
Result TakeLock(int fd, int lock) {
  while (flock(fd, lock | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return HostError(HostCall::kLock, errno);
    break;
  }
  return Result::Ok();
}

}  // namespace

PosixDisk::PosixDisk(const std::filesystem::path& root, ConDevice& con)
    : root_fd_(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), con_(con) {}

PosixDisk::~PosixDisk() {
  for (const Slot& slot : slots_) {
    if (slot.fd >= 0) close(slot.fd);
  }
  if (root_fd_ >= 0) close(root_fd_);
}

Result PosixDisk::AddHandle(Slot slot) {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].kind == Kind::kFree) {
      slots_[i] = slot;
      return Result::Ok(kFirstHandle + static_cast<int64_t>(i));
    }
  }
  slots_.push_back(slot);
  return Result::Ok(kFirstHandle + static_cast<int64_t>(slots_.size() - 1));
}

PosixDisk::Slot* PosixDisk::Find(int handle) {
  // A handle below the first one wraps round to an index past every slot.
  size_t index = static_cast<unsigned>(handle) - kFirstHandle;
  if (index >= slots_.size() || slots_[index].kind == Kind::kFree) return nullptr;
  return &slots_[index];
}

Result PosixDisk::OpenHost(std::string_view qualified, int flags, bool create, int lock) {
  if (std::optional<DosDevice> device = DosDeviceOf(qualified)) {
    return AddHandle({Kind::kDevice, -1, 0, *device, DeviceInfoOf(*device)});
  }
  HostPlace place;
  Result found = FindHostPlace(root_fd_, qualified, place);
  if (!found.ok()) return found;
  Result regular = RefuseIfNotRegular(place.directory.get(), place.name);
  if (!regular.ok()) return regular;
  HostCall call = create ? HostCall::kCreate : HostCall::kOpen;
  int open_flags = flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (create ? O_CREAT : 0);
  int fd = openat(place.directory.get(), place.name.c_str(), open_flags, 0666);
  // DOS opens a file on a write-protected disk for reading and writing; only writing fails.
  bool write_protected =
      fd < 0 && !create && (flags & O_ACCMODE) == O_RDWR && WriteProtected(errno);
  if (write_protected) {
    open_flags = (open_flags & ~O_ACCMODE) | O_RDONLY;
    fd = openat(place.directory.get(), place.name.c_str(), open_flags);
  }
  if (fd < 0) return HostError(call, errno);
  struct stat status;
  Result answer = Result::Ok();
  if (fstat(fd, &status) != 0) {
    answer = HostError(call, errno);
  } else if (!S_ISREG(status.st_mode)) {
    answer = Result::Error(dos::kAccessDenied);
  } else {
    answer = TakeLock(fd, lock);
  }
  // Emptying a file that is empty already is skipped: on some file systems any truncation makes
  // the closing flush the whole file.
  if (answer.ok() && create && status.st_size != 0 && ftruncate(fd, 0) != 0) {
    answer = HostError(call, errno);
  }
  if (!answer.ok()) {
    close(fd);
    return answer;
  }
  return AddHandle({Kind::kFile, fd, 0, DosDevice::kNul, kDriveC, write_protected});
}

Result PosixDisk::Open(std::string_view qualified, Access access) {
  return OpenHost(qualified, HostFlags(access), false, LockFor(access));
}

// Emptying a file is writing it: the lock is exclusive.
Result PosixDisk::Create(std::string_view qualified) {
  return OpenHost(qualified, O_RDWR, true, LOCK_EX);
}

Result PosixDisk::Close(int handle) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  int fd = slot->fd;
  *slot = Slot{};
  if (fd >= 0 && close(fd) != 0 && errno != EINTR) return HostError(HostCall::kClose, errno);
  return Result::Ok();
}

// The data the page cache still holds would be lost with a power cut or a pulled medium.
Result PosixDisk::Commit(int handle) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  if (slot->kind == Kind::kDevice) return Result::Ok();
  // A file system that cannot commit at all (EINVAL) has nothing to fail: the data are written.
  while (fsync(slot->fd) != 0) {
    if (errno == EINTR) continue;
    if (errno == EINVAL) break;
    return HostError(HostCall::kCommit, errno);
  }
  return Result::Ok();
}

Result PosixDisk::Read(int handle, std::span<char> into) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return slot->kind == Kind::kDevice ? ReadDosDevice(slot->device, con_, into)
                                     : ReadFile(*slot, into);
}

Result PosixDisk::Write(int handle, std::span<const char> bytes) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return slot->kind == Kind::kDevice ? WriteDosDevice(slot->device, con_, bytes)
                                     : WriteFile(*slot, bytes);
}

// `done` bytes are already read at the pointer by the caller's own first pread.
Result PosixDisk::ReadFile(Slot& slot, std::span<char> into, size_t done) {
  while (done < into.size()) {
    ssize_t got = pread(slot.fd, into.data() + done, into.size() - done,
                        slot.position + static_cast<int64_t>(done));
    if (got > 0) {
      done += static_cast<size_t>(got);
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      if (done == 0) return HostError(HostCall::kRead, errno);
      break;
    }
  }
  slot.position += static_cast<int64_t>(done);
  return Result::Ok(static_cast<int64_t>(done));
}

// An empty write cuts the file at the pointer. What a full disk or the file-size limit stops
// comes out as a short count.
Result PosixDisk::WriteFile(Slot& slot, std::span<const char> bytes) {
  if (slot.write_protected) return Result::Critical(dos::kWriteProtected);
  if (bytes.empty()) {
    struct stat status {};
    bool already_there = fstat(slot.fd, &status) == 0 && status.st_size == slot.position;
    if (!already_there && ftruncate(slot.fd, slot.position) != 0 && !FillsDisk(errno)) {
      return HostError(HostCall::kWrite, errno);
    }
    return Result::Ok(0);
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = pwrite(slot.fd, bytes.data() + done, bytes.size() - done,
                         slot.position + static_cast<int64_t>(done));
    if (put > 0) {
      done += static_cast<size_t>(put);
    } else if (put == 0 || errno != EINTR) {
      if (put < 0 && done == 0 && !FillsDisk(errno)) return HostError(HostCall::kWrite, errno);
      break;
    }
  }
  slot.position += static_cast<int64_t>(done);
  return Result::Ok(static_cast<int64_t>(done));
}

Result PosixDisk::MovePointer(int handle, int64_t offset, Seek from) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  if (slot->kind == Kind::kDevice) return Result::Ok(0);
  int64_t base = 0;
  if (from == Seek::kCurrent) {
    base = slot->position;
  } else if (from == Seek::kEnd) {
    struct stat status;
    if (fstat(slot->fd, &status) != 0) return HostError(HostCall::kSeek, errno);
    base = status.st_size;
  }
  // The base is never negative, so neither bound overflows.
  if (offset < -base || offset > std::numeric_limits<int64_t>::max() - base) {
    return Result::Error(kInvalidFunction);
  }
  slot->position = base + offset;
  return Result::Ok(slot->position);
}

// A record read: one pread, and the pointer moved as the two calls would move it. A whole record
// returns at once; the end of the file, a failure, or a read cut short take the same further
// calls as the general read, which goes on from what the first one read.
PositionedRead PosixDisk::ReadAt(int handle, int64_t offset, std::span<char> into) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return {Result::Error(dos::kInvalidHandle), {}};
  if (slot->kind == Kind::kDevice) return {Result::Ok(0), ReadDosDevice(slot->device, con_, into)};
  if (offset < 0) return {Result::Error(kInvalidFunction), {}};
  slot->position = offset;
  if (into.empty()) return {Result::Ok(offset), Result::Ok(0)};
  const ssize_t got = pread(slot->fd, into.data(), into.size(), offset);
  if (got == static_cast<ssize_t>(into.size())) {
    slot->position += got;
    return {Result::Ok(offset), Result::Ok(got)};
  }
  if (got == 0) return {Result::Ok(offset), Result::Ok(0)};
  if (got < 0 && errno != EINTR) return {Result::Ok(offset), HostError(HostCall::kRead, errno)};
  return {Result::Ok(offset), ReadFile(*slot, into, got > 0 ? static_cast<size_t>(got) : 0)};
}

Result PosixDisk::DeviceInfo(int handle) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  return Result::Ok(slot->info);
}

// Only a character device's bits can be set; DOS refuses the call for a file.
Result PosixDisk::SetDeviceInfo(int handle, uint16_t info) {
  Slot* slot = Find(handle);
  if (slot == nullptr) return Result::Error(dos::kInvalidHandle);
  if (slot->kind != Kind::kDevice || (info & 0xFF00) != 0) return Result::Error(kInvalidFunction);
  slot->info = static_cast<uint16_t>(info | dos::kDevCharacter);
  return Result::Ok();
}

uint8_t PosixDisk::CurrentDrive() {
  return kDriveC;
}

std::optional<std::string> PosixDisk::CurrentDirectory(uint8_t drive) {
  if (drive != kDriveC) return std::nullopt;
  return std::string();
}

}  // namespace kc
