/*
 * Holds whole files in memory under their qualified names and opens them as host files. The map
 * and the open MemoryFile objects share each File, so a write through one handle is seen by the
 * next read through another. Open enforces sharing with a count of openers and a flag for
 * exclusive use, and Close undoes both.
 */
#include "platform/web/memory_files.hpp"

#include <algorithm>
#include <cstring>

namespace kc {
namespace {

using dos::Result;

constexpr std::string_view kRoot = "C:\\";

class MemoryFile : public HostFile {
 public:
  MemoryFile(std::shared_ptr<MemoryFiles::File> file, Access access)
      : file_(std::move(file)), access_(access) {}
  // Close clears file_, so an explicit Close followed by destruction lowers the opener count once.
  // Reads, writes, Size and Cut must not follow Close, as they use file_ unchecked.
  ~MemoryFile() override { Close(); }

  Result ReadAt(int64_t offset, std::span<char> into) override {
    if (access_ == Access::kWrite) return Result::Error(dos::kAccessDenied);
    // The watcher hears of a read before the range check, so reads at or past the end are reported
    // too.
    if (file_->watcher != nullptr) file_->watcher->Read(offset);
    const std::vector<char>& bytes = file_->bytes;
    if (offset < 0 || static_cast<uint64_t>(offset) >= bytes.size()) return Result::Ok(0);
    const size_t count = std::min(into.size(), bytes.size() - static_cast<size_t>(offset));
    std::memcpy(into.data(), bytes.data() + offset, count);
    return Result::Ok(static_cast<int64_t>(count));
  }

  // A write past the end fills the gap with zeros, as a host file system does.
  Result WriteAt(int64_t offset, std::span<const char> bytes) override {
    if (access_ == Access::kRead) return Result::Error(dos::kAccessDenied);
    if (offset < 0) return Result::Error(dos::kAccessDenied);
    std::vector<char>& to = file_->bytes;
    const size_t end = static_cast<size_t>(offset) + bytes.size();
    if (end > to.size()) to.resize(end);
    std::memcpy(to.data() + offset, bytes.data(), bytes.size());
    return Result::Ok(static_cast<int64_t>(bytes.size()));
  }

  Result Size() override { return Result::Ok(static_cast<int64_t>(file_->bytes.size())); }

  Result Cut(int64_t length) override {
    if (access_ == Access::kRead || length < 0) return Result::Error(dos::kAccessDenied);
    // A length beyond the current size extends the file with zeros.
    file_->bytes.resize(static_cast<size_t>(length));
    return Result::Ok();
  }

  Result Commit() override { return Result::Ok(); }

  Result Close() override {
    if (file_ == nullptr) return Result::Ok();
    --file_->openers;
    // Clearing the flag on any close is right because a file held alone has no second opener.
    file_->held_alone = false;
    file_ = nullptr;
    return Result::Ok();
  }

 private:
  std::shared_ptr<MemoryFiles::File> file_;
  Access access_;
};

// Only the root holds files: a name with a directory of its own names a path that is not there.
bool InRoot(std::string_view qualified) {
  // C:\A.TXT passes; C:\SUB\A.TXT has a second backslash and does not.
  return qualified.starts_with(kRoot) &&
         qualified.find('\\', kRoot.size()) == std::string_view::npos;
}

}  // namespace

void MemoryFiles::Put(std::string qualified, std::vector<char> bytes, ReadWatcher* watcher) {
  auto file = std::make_shared<File>();
  file->bytes = std::move(bytes);
  file->watcher = watcher;
  // Replacing a name leaves handles already open on the old File, which they keep alive.
  files_[std::move(qualified)] = std::move(file);
}

std::vector<char>* MemoryFiles::Find(std::string_view qualified) {
  auto found = files_.find(qualified);
  // The pointer is good only while that File lives; a Put under the same name can end it.
  return found == files_.end() ? nullptr : &found->second->bytes;
}

Result MemoryFiles::Open(std::string_view qualified, Access access, Sharing sharing, bool create,
                         OpenedFile& opened) {
  auto found = files_.find(qualified);
  if (found == files_.end()) {
    // The root rule applies only to names not in the map, so a file stored by Put opens under
    // whatever name it was given.
    if (!InRoot(qualified)) return Result::Error(dos::kPathNotFound);
    if (!create) return Result::Error(dos::kFileNotFound);
    found = files_.emplace(std::string(qualified), std::make_shared<File>()).first;
  }
  File& file = *found->second;
  // An exclusive holder shuts out every other open, and an exclusive request fails while anyone
  // has the file open.
  if (file.held_alone || (sharing == Sharing::kExclusive && file.openers > 0)) {
    return Result::Error(dos::kAccessDenied, dos::kSharingViolation);
  }
  // Emptying comes after the sharing check, so a refused create leaves the contents alone.
  if (create) file.bytes.clear();
  ++file.openers;
  file.held_alone = sharing == Sharing::kExclusive;
  opened.file = std::make_unique<MemoryFile>(found->second, access);
  opened.write_protected = false;
  return Result::Ok();
}

}  // namespace kc
