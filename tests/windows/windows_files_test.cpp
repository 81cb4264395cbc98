// What the DOS disk over the Win32 files does as Windows does, against a real directory (under
// Wine, one of the Linux host): names found whatever their case, UTF-16 names, Windows's own device
// names.

#include "platform/windows/windows_files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/disk_calls.hpp"
#include "tests/support/host_disk.hpp"
#include "tests/support/recording_devices.hpp"
#include "tests/support/temp_dir.hpp"

namespace kc {
namespace {

using dos::Result;

class WindowsFilesTest : public testing::Test,
                         protected test::DiskOverADirectory,
                         public test::DiskCalls {
 protected:
  WindowsFilesTest() : DiskCalls(disk) {}

  // The names in the directory as Windows spells them, in UTF-8 and in order.
  std::string Names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      std::u8string name = entry.path().filename().u8string();
      names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end());
    std::string all;
    for (const std::string& name : names) all += name + " ";
    return all;
  }
};

using test::ExpectError;

TEST_F(WindowsFilesTest, ExistingFilesAreFoundWhateverTheirCase) {
  dir.Write("test.log", "lower");
  EXPECT_EQ(ReadAll(OpenOk("C:\\TEST.LOG", Access::kRead)), "lower");
  std::filesystem::create_directory(dir / "Logs");
  dir.Write("Logs/Field.log", "deep");
  EXPECT_EQ(ReadAll(OpenOk("C:\\LOGS/FIELD.LOG", Access::kRead)), "deep");
}

TEST_F(WindowsFilesTest, NewFilesAreUpperCaseAndExistingOnesEmptied) {
  ASSERT_TRUE(disk.Create("C:\\NEW.ADI").ok());
  dir.Write("old.adi", "old content");
  int old = static_cast<int>(disk.Create("C:\\OLD.ADI").value);
  disk.Close(old);
  EXPECT_EQ(dir.Read("old.adi"), "");
  EXPECT_EQ(Names(), "NEW.ADI old.adi ");
}

// The DOS name's bytes 128-255 are their code page 437 characters in the UTF-16 name.
TEST_F(WindowsFilesTest, BytesAbove127AreTheirCharacters) {
  int file = static_cast<int>(disk.Create("C:\\CITT\x85.ADI").value);
  Write(file, "x");
  disk.Close(file);
  EXPECT_EQ(Names(), "CITT\u00e0.ADI ");
  EXPECT_EQ(ReadAll(OpenOk("C:\\CITT\x85.ADI", Access::kRead)), "x");
}

TEST_F(WindowsFilesTest, DirectoriesAndWindowsOwnDevicesAreAccessDenied) {
  std::filesystem::create_directory(dir / "TEST.ADI");
  for (Access access : {Access::kRead, Access::kWrite, Access::kReadWrite}) {
    ExpectError(disk.Open("C:\\TEST.ADI", access), dos::kAccessDenied);
  }
  ExpectError(disk.Create("C:\\TEST.ADI"), dos::kAccessDenied);
  for (const char* name : {"C:\\COM9.LOG", "C:\\LPT5", "C:\\CONIN$", "C:\\CONOUT$.ADI"}) {
    ExpectError(disk.Create(name), dos::kAccessDenied);
  }
  ExpectError(disk.Create("C:\\COM9\\X.ADI"), dos::kPathNotFound);
  EXPECT_EQ(Names(), "TEST.ADI ");
}

}  // namespace
}  // namespace kc
