#pragma once
// The browser's files: held in memory by their qualified DOS names, in the root of drive C:
// alone, as the page hands over one log and takes back one ADIF file. Sharing is kept as on the
// other hosts: a writer holds its file alone, readers share it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_files.hpp"

namespace kc {

// Told of every read of a watched file, with the offset it reads at.
class ReadWatcher {
 public:
  virtual ~ReadWatcher() = default;
  virtual void Read(int64_t offset) = 0;
};

class MemoryFiles : public HostFiles {
 public:
  // Puts a file in place under a qualified name ("C:\TEST.LOG"), replacing any there.
  void Put(std::string qualified, std::vector<char> bytes, ReadWatcher* watcher = nullptr);
  // The bytes of a file, or nothing when there is none of that name.
  std::vector<char>* Find(std::string_view qualified);

  dos::Result Open(std::string_view qualified, Access access, Sharing sharing, bool create,
                   OpenedFile& opened) override;

  struct File {
    std::vector<char> bytes;
    ReadWatcher* watcher = nullptr;
    int openers = 0;
    bool held_alone = false;
  };

 private:
  std::map<std::string, std::shared_ptr<File>, std::less<>> files_;
};

}  // namespace kc
