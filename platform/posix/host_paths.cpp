/*
 * Resolves a DOS name to an open host directory and an entry name inside it, one component at a
 * time. FindHostPlace splits the path after the drive, lets HostEntryName choose each host
 * spelling, and opens each directory relative to the one before. The last component is named but
 * not opened, so it may be a file that does not exist yet.
 */
#include "platform/posix/host_paths.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/code_page.hpp"
#include "platform/dos_names.hpp"
#include "platform/posix/host_errors.hpp"

namespace kc {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (DosUpper(a[i]) != DosUpper(b[i])) return false;
  }
  return true;
}

// Empty parts are kept for the caller to refuse: a doubled or trailing separator yields one, and
// so does an empty path. The views point into the caller's string.
std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsDosSeparator(path[i])) {
      parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::optional<std::string> FirstCaseInsensitiveMatch(int directory_fd, std::string_view wanted) {
  // Opened anew rather than duplicated: a duplicate would share its read position with
  // directory_fd. closedir later closes this descriptor and leaves the caller's open.
  int listing_fd = openat(directory_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing_fd < 0) return std::nullopt;
  DIR* listing = fdopendir(listing_fd);
  if (listing == nullptr) {
    close(listing_fd);
    return std::nullopt;
  }
  std::optional<std::string> best;
  while (const dirent* entry = readdir(listing)) {
    std::string_view name = entry->d_name;
    // readdir promises no order, so the lowest name is kept: README wins over Readme.
    if (SameIgnoringCase(name, wanted) && (!best || name < *best)) best = std::string(name);
  }
  closedir(listing);
  return best;
}

}  // namespace

DirectoryFd::~DirectoryFd() {
  if (fd_ >= 0) close(fd_);
}

DirectoryFd& DirectoryFd::operator=(DirectoryFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

std::string HostEntryName(int directory_fd, std::string_view component) {
  std::string exact = Utf8OfCp437High(component);
  struct stat status;
  // Without following links, a link whose target is gone still counts as an existing entry.
  if (fstatat(directory_fd, exact.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return exact;
  return FirstCaseInsensitiveMatch(directory_fd, exact).value_or(exact);
}

dos::Result FindHostPlace(int root_fd, std::string_view qualified, HostPlace& place) {
  if (root_fd < 0 || !OnDriveC(qualified)) return dos::Result::Error(dos::kPathNotFound);
  std::vector<std::string_view> parts = Components(qualified.substr(3));
  // The walk owns a duplicate, so closing it or moving it into `place` leaves root_fd open.
  DirectoryFd directory(fcntl(root_fd, F_DUPFD_CLOEXEC, 0));
  if (directory.get() < 0) return HostError(HostCall::kDirectory, errno);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (UnusableComponent(parts[i])) return dos::Result::Error(dos::kPathNotFound);
    std::string name = HostEntryName(directory.get(), parts[i]);
    if (i + 1 == parts.size()) {
      place = {std::move(directory), std::move(name)};
      return dos::Result::Ok();
    }
    int next = openat(directory.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (next < 0) return HostError(HostCall::kDirectory, errno);
    // Closes the directory just searched, so the walk holds one descriptor between steps however
    // deep the path is.
    directory = DirectoryFd(next);
  }
  return dos::Result::Error(dos::kPathNotFound);
}

}  // namespace kc
