#pragma once
// The platform's own files, with drive C: at a directory of the test's (the Linux ones, or the
// Windows ones in a Windows build), and the services' DOS disk over them.

#include <filesystem>
#include <memory>

#include "platform/con_device.hpp"
#include "platform/host_files.hpp"
#include "services/files/dos_disk.hpp"
#include "tests/support/recording_devices.hpp"
#include "tests/support/temp_dir.hpp"

namespace kc::test {

std::unique_ptr<HostFiles> HostFilesAt(const std::filesystem::path& root);

struct HostDisk {
  HostDisk(const std::filesystem::path& root, ConDevice& console)
      : files(HostFilesAt(root)), disk(*files, console) {}
  std::unique_ptr<HostFiles> files;
  DosDisk disk;
};

// A directory of the test's and the DOS disk over it, made before the calls that use them.
struct DiskOverADirectory {
  TempDir dir;
  RecordingCon console;
  HostDisk host{dir.path(), console};
  Disk& disk = host.disk;
};

}  // namespace kc::test
