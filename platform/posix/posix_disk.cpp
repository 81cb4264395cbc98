#include "platform/posix/posix_disk.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/host_errors.hpp"
#include "platform/posix/host_paths.hpp"

namespace kc {
namespace {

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

class PosixFile : public HostFile {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override {
    if (fd_ >= 0) close(fd_);
  }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  Result Read(int64_t offset, std::span<char> into) override {
    while (true) {
      ssize_t got = pread(fd_, into.data(), into.size(), offset);
      if (got >= 0) return Result::Ok(got);
      if (errno != EINTR) return HostError(HostCall::kRead, errno);
    }
  }

  // What a full disk or the file-size limit stops is a write of nothing.
  Result Write(int64_t offset, std::span<const char> bytes) override {
    while (true) {
      ssize_t put = pwrite(fd_, bytes.data(), bytes.size(), offset);
      if (put >= 0) return Result::Ok(put);
      if (errno == EINTR) continue;
      return FillsDisk(errno) ? Result::Ok(0) : HostError(HostCall::kWrite, errno);
    }
  }

  Result Size() override {
    struct stat status;
    if (fstat(fd_, &status) != 0) return HostError(HostCall::kSeek, errno);
    return Result::Ok(status.st_size);
  }

  Result Cut(int64_t length) override {
    if (ftruncate(fd_, length) != 0 && !FillsDisk(errno)) return HostError(HostCall::kWrite, errno);
    return Result::Ok();
  }

  // The data the page cache still holds would be lost with a power cut or a pulled medium. A
  // file system that cannot commit at all (EINVAL) has nothing to fail: the data are written.
  Result Commit() override {
    while (fsync(fd_) != 0) {
      if (errno == EINTR) continue;
      if (errno == EINVAL) break;
      return HostError(HostCall::kCommit, errno);
    }
    return Result::Ok();
  }

  Result Close() override {
    int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 && errno != EINTR) return HostError(HostCall::kClose, errno);
    return Result::Ok();
  }

 private:
  int fd_;
};

}  // namespace

PosixDisk::PosixDisk(const std::filesystem::path& root, ConDevice& con)
    : DosHandleDisk(con), root_fd_(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

PosixDisk::~PosixDisk() {
  if (root_fd_ >= 0) close(root_fd_);
}

Result PosixDisk::OpenHostFile(std::string_view qualified, Access access, bool create,
                               OpenedFile& opened) {
  HostPlace place;
  Result found = FindHostPlace(root_fd_, qualified, place);
  if (!found.ok()) return found;
  Result regular = RefuseIfNotRegular(place.directory.get(), place.name);
  if (!regular.ok()) return regular;
  HostCall call = create ? HostCall::kCreate : HostCall::kOpen;
  int open_flags = HostFlags(access) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (create ? O_CREAT : 0);
  int fd = openat(place.directory.get(), place.name.c_str(), open_flags, 0666);
  bool write_protected = fd < 0 && !create && access == Access::kReadWrite && WriteProtected(errno);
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
    // Emptying a file is writing it: the lock is exclusive.
    answer = TakeLock(fd, create ? LOCK_EX : LockFor(access));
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
  opened = {std::make_unique<PosixFile>(fd), write_protected};
  return Result::Ok();
}

}  // namespace kc
