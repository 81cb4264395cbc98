#pragma once
// Where a qualified DOS name ("C:\LOGS\TEST.LOG") lies on the host: drive C: is the start
// directory, and each component is looked up in its host directory.

#include <string>
#include <string_view>

#include "platform/dos_errors.hpp"

namespace kc {

// An open directory descriptor, closed on destruction.
class DirectoryFd {
 public:
  explicit DirectoryFd(int fd = -1) : fd_(fd) {}
  ~DirectoryFd();
  DirectoryFd(DirectoryFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DirectoryFd& operator=(DirectoryFd&& other) noexcept;
  int get() const { return fd_; }

 private:
  int fd_;
};

struct HostPlace {
  DirectoryFd directory;  // the host directory holding the last component
  std::string name;       // the host entry name of the last component
};

// The host entry a DOS component stands for in a directory, with its bytes 128-255 spelled as
// their characters in UTF-8: the entry spelled exactly so, else the first in byte order whose
// name is equal ignoring ASCII letter case, else the component as spelled (upper case, as DOS
// would create it).
std::string HostEntryName(int directory_fd, std::string_view component);

// Finds the directory of the last component, walking from the root; value 0 or a DOS error
// (3 for a path that does not exist or another drive).
dos::Result FindHostPlace(int root_fd, std::string_view qualified, HostPlace& place);

}  // namespace kc
