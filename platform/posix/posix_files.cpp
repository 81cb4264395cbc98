#include "platform/posix/posix_files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/posix/host_errors.hpp"
#include "platform/posix/host_paths.hpp"

namespace kc {
namespace {

using dos::Result;

// The open flags of each access, in the order of its values.
constexpr std::array<int, 3> kAccessFlags = {O_RDONLY, O_WRONLY, O_RDWR};

// Another run holding the file against the lock asked is a sharing violation.
int LockFor(Sharing sharing) {
  return sharing == Sharing::kExclusive ? LOCK_EX : LOCK_SH;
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

// The checks of a file just opened: a regular file, the lock taken, and emptied if created.
// Emptying a file that is empty already is skipped: on some file systems any truncation makes
// the closing flush the whole file.
Result SettleOpened(int fd, HostCall call, Sharing sharing, bool create) {
  struct stat status;
  if (fstat(fd, &status) != 0) return HostError(call, errno);
  if (!S_ISREG(status.st_mode)) return Result::Error(dos::kAccessDenied);
  Result locked = TakeLock(fd, LockFor(sharing));
  if (!locked.ok()) return locked;
  if (create && status.st_size != 0 && ftruncate(fd, 0) != 0) return HostError(call, errno);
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

  Result ReadAt(int64_t offset, std::span<char> into) override {
    for (;;) {
      ssize_t got = pread(fd_, into.data(), into.size(), offset);
      if (got >= 0) return Result::Ok(got);
      if (errno != EINTR) return HostError(HostCall::kRead, errno);
    }
  }

  // What a full disk or the file-size limit stops is a write of nothing.
  Result WriteAt(int64_t offset, std::span<const char> bytes) override {
    for (;;) {
      ssize_t put = pwrite(fd_, bytes.data(), bytes.size(), offset);
      if (put >= 0) return Result::Ok(put);
      if (FillsDisk(errno)) return Result::Ok(0);
      if (errno != EINTR) return HostError(HostCall::kWrite, errno);
    }
  }

  Result Size() override {
    struct stat status;
    if (fstat(fd_, &status) != 0) return HostError(HostCall::kSeek, errno);
    return Result::Ok(status.st_size);
  }

  Result Cut(int64_t length) override {
    if (ftruncate(fd_, length) != 0 && !FillsDisk(errno)) {
      return HostError(HostCall::kWrite, errno);
    }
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

PosixFiles::PosixFiles(const std::filesystem::path& root)
    : root_fd_(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

PosixFiles::~PosixFiles() {
  if (root_fd_ >= 0) close(root_fd_);
}

Result PosixFiles::Open(std::string_view qualified, Access access, Sharing sharing, bool create,
                        OpenedFile& opened) {
  HostPlace place;
  Result found = FindHostPlace(root_fd_, qualified, place);
  if (!found.ok()) return found;
  Result regular = RefuseIfNotRegular(place.directory.get(), place.name);
  if (!regular.ok()) return regular;
  HostCall call = create ? HostCall::kCreate : HostCall::kOpen;
  int flags = kAccessFlags[static_cast<size_t>(access)] | O_CLOEXEC | O_NOCTTY | O_NONBLOCK |
              (create ? O_CREAT : 0);
  int fd = openat(place.directory.get(), place.name.c_str(), flags, 0666);
  // DOS opens a file on a write-protected disk for reading and writing; only writing fails.
  opened.write_protected =
      fd < 0 && !create && access == Access::kReadWrite && WriteProtected(errno);
  if (opened.write_protected) {
    fd = openat(place.directory.get(), place.name.c_str(), (flags & ~O_ACCMODE) | O_RDONLY);
  }
  if (fd < 0) return HostError(call, errno);
  auto file = std::make_unique<PosixFile>(fd);  // closes it unless it passes
  Result settled = SettleOpened(fd, call, sharing, create);
  if (settled.ok()) opened.file = std::move(file);
  return settled;
}

}  // namespace kc
