/*
 * Checks the two naming steps that come before a file is opened: turning a typed name into a full
 * DOS path, and recognising the program's own device names. Both are driven by tables, one row per
 * rule, with a loop that compares each row's result or error number. Drives supplies the only
 * outside state that the qualification is given, the current drive and the directories, and its
 * file operations refuse. No real file system takes part, so the results depend on the rows alone.
 */
#include "services/files/file_names.hpp"

#include <gtest/gtest.h>

#include <map>

#include "services/errors/run_error.hpp"

namespace kc {
namespace {

// The drives as DOS reports them: a current drive, and the current directory of the drives
// that exist.
class Drives : public Disk {
 public:
  Drives(uint8_t current, std::map<uint8_t, std::string> directories)
      : current_(current), directories_(std::move(directories)) {}

  // The qualification is given a whole Disk but has only the last two overrides to work with.
  // These answer access denied, so code that began to open or create files while naming them would
  // get no useful answer here.
  dos::Result Open(std::string_view, Access) override { return Refused(); }
  dos::Result Create(std::string_view) override { return Refused(); }
  dos::Result Close(int) override { return Refused(); }
  dos::Result Read(int, std::span<char>) override { return Refused(); }
  dos::Result Write(int, std::span<const char>) override { return Refused(); }
  dos::Result MovePointer(int, int64_t, Seek) override { return Refused(); }
  dos::Result DeviceInfo(int) override { return Refused(); }
  dos::Result SetDeviceInfo(int, uint16_t) override { return Refused(); }
  uint8_t CurrentDrive() override { return current_; }
  std::optional<std::string> CurrentDirectory(uint8_t drive) override {
    auto found = directories_.find(drive);
    // A drive missing from the map does not exist, which is different from an empty string: that
    // means the drive exists and its root is current. "D:TEST" meets the first case and fails,
    // "test.log" with an empty directory becomes C:\TEST.LOG.
    if (found == directories_.end()) return std::nullopt;
    return found->second;
  }

 private:
  static dos::Result Refused() { return dos::Result::Error(dos::kAccessDenied); }
  uint8_t current_;
  std::map<uint8_t, std::string> directories_;
};

constexpr uint8_t kA = 0;
constexpr uint8_t kC = 2;

struct NameCase {
  std::string name;
  uint8_t drive;
  std::string directory;  // of the current drive; the other drives do not exist, but A:
  std::string qualified;  // empty when the error is expected
  // Zero means the row expects a qualified name; otherwise this is the number the thrown RunError
  // must carry.
  uint16_t error = 0;
};

std::string Qualify(const NameCase& c) {
  // When the current drive is A: the list holds two entries for the same key, and std::map keeps
  // the first. The row for A: with an empty directory therefore gives A:\TEST.LOG and not
  // A:\DATA\TEST.LOG, so the order of the two entries matters.
  Drives drives(c.drive, {{c.drive, c.directory}, {kA, "DATA"}});
  return QualifyName(c.name, drives);
}

// Thirteen directories of eight characters: "C:\\" and these make 120 characters.
std::string LongPath() {
  std::string path;
  for (int i = 0; i < 13; ++i) path += "AAAAAAAA\\";
  return path;
}
// Must stay above the table, which uses it while being built: objects of one source file are
// initialised in the order of their definitions.
const std::string kLong = LongPath();

// Rows for the length limit start from 120 characters: adding "abcdefgh" makes exactly 128 and
// passes, while "abcdefghi" becomes ABCDEFGH.I, makes 130 and is refused. The limit applies to the
// finished name, since a component of 12 characters would reach 132 but passes when ".." removes
// it again. D: has no current directory, so "D:TEST" fails, yet "d:\test" passes because a rooted
// name does not ask for one. The literal with \x1f is split because the following b would be read
// as another hexadecimal digit.
const NameCase kNameCases[] = {
    // Drive and current directory.
    {"test.log", kC, "", "C:\\TEST.LOG"},
    {"test.log", kC, "LOGS", "C:\\LOGS\\TEST.LOG"},
    {"test.log", kC, "LOGS\\2024", "C:\\LOGS\\2024\\TEST.LOG"},
    {"test.log", kA, "", "A:\\TEST.LOG"},
    {"a:test.log", kC, "LOGS", "A:\\DATA\\TEST.LOG"},
    {"c:test.log", kC, "LOGS", "C:\\LOGS\\TEST.LOG"},
    {"\\test.log", kC, "LOGS", "C:\\TEST.LOG"},
    {"/test.log", kC, "LOGS", "C:/TEST.LOG"},
    {"D:TEST", kC, "", "", err::kDeviceUnavailable},
    {"d:\\test", kC, "", "D:\\TEST"},
    {"D:/TEST", kC, "", "D:/TEST"},
    // Upper case for a to z only; blanks and bytes above 127 pass unchanged.
    {"aBz\x84\x94.l g", kC, "", "C:\\ABZ\x84\x94.L G"},
    {" x", kC, "", "C:\\ X"},
    {"~!@#$%^&", kC, "", "C:\\~!@#$%^&"},
    {"a'b`{}()-_", kC, "", "C:\\A'B`{}().-_"},
    // Separators are copied as typed.
    {"logs/test.log", kC, "", "C:\\LOGS/TEST.LOG"},
    {"logs\\test.log", kC, "", "C:\\LOGS\\TEST.LOG"},
    // Refused bytes and characters.
    {"a\"b", kC, "", "", err::kBadFileName},
    {"a+b", kC, "", "", err::kBadFileName},
    {"a,b", kC, "", "", err::kBadFileName},
    {"logs\\a:b", kC, "", "", err::kBadFileName},
    {"ab:c", kC, "", "", err::kBadFileName},
    {"a;b", kC, "", "", err::kBadFileName},
    {"a<b", kC, "", "", err::kBadFileName},
    {"a=b", kC, "", "", err::kBadFileName},
    {"a>b", kC, "", "", err::kBadFileName},
    {"a[b", kC, "", "", err::kBadFileName},
    {"a]b", kC, "", "", err::kBadFileName},
    {"a|b", kC, "", "", err::kBadFileName},
    {"a\tb", kC, "", "", err::kBadFileName},
    {std::string("a\0b", 3), kC, "", "", err::kBadFileName},
    {"a\x1f"
     "b",
     kC, "", "", err::kBadFileName},
    {"logs\\a;b\\test", kC, "", "", err::kBadFileName},
    // Wild cards only refused in the last component.
    {"te*t.log", kC, "", "", err::kBadFileName},
    {"te?t.log", kC, "", "", err::kBadFileName},
    {"lo*s\\test", kC, "", "C:\\LO*S\\TEST"},
    {"lo?s/test", kC, "", "C:\\LO?S/TEST"},
    // "." and "..".
    {".\\test", kC, "", "C:\\TEST"},
    {"logs\\.\\test", kC, "", "C:\\LOGS\\TEST"},
    {"logs\\..\\test", kC, "", "C:\\TEST"},
    {"..\\test", kC, "LOGS", "C:\\TEST"},
    {"..\\..\\test", kC, "LOGS\\2024", "C:\\TEST"},
    {"..\\test", kC, "", "", err::kBadFileName},
    {"\\..\\test", kC, "LOGS", "", err::kBadFileName},
    {"logs\\..\\..\\test", kC, "", "", err::kBadFileName},
    {"logs\\.", kC, "", "C:\\LOGS\\"},
    {"logs\\..", kC, "", "C:\\"},
    // Components beginning with ".".
    {".log", kC, "", "", err::kBadFileName},
    {"logs\\.log", kC, "", "", err::kBadFileName},
    {"...\\test", kC, "", "", err::kBadFileName},
    {".x\\test", kC, "", "", err::kBadFileName},
    {"test\\.LOG", kC, "", "", err::kBadFileName},
    {"C:.LOG", kC, "", "", err::kBadFileName},
    // A second dot.
    {"a.b.c", kC, "", "", err::kBadFileName},
    {"test.log.LOG", kC, "", "", err::kBadFileName},
    {"a.b.c\\test", kC, "", "", err::kBadFileName},
    // The name part: eight characters, a ninth begins the extension.
    {"abcdefgh.LOG", kC, "", "C:\\ABCDEFGH.LOG"},
    {"abcdefghi", kC, "", "C:\\ABCDEFGH.I"},
    {"abcdefghijklmn", kC, "", "C:\\ABCDEFGH.IJK"},
    {"abcdefghi.LOG", kC, "", "", err::kBadFileName},
    {"directory\\x", kC, "", "C:\\DIRECTOR.Y\\X"},
    // Three characters of extension; the rest dropped.
    {"a.logfile", kC, "", "C:\\A.LOG"},
    {"a.", kC, "", "C:\\A."},
    {"a.b", kC, "", "C:\\A.B"},
    // 128 characters at most.
    {kLong + "abcdefgh", kC, "", "C:\\" + kLong + "ABCDEFGH"},
    {kLong + "abcdefgh.x", kC, "", "", err::kBadFileName},
    {kLong + "abcdefghi", kC, "", "", err::kBadFileName},
    {"\\" + kLong + "abcdefgh.x", kC, "", "", err::kBadFileName},
    {kLong + "x\\..\\abcdefgh", kC, "", "C:\\" + kLong + "ABCDEFGH"},
    {kLong + "abcdefgh.xyz\\..", kC, "", "C:\\" + kLong},
    // Nothing after the drive.
    {"C:", kC, "LOGS", "C:\\LOGS\\"},
    {"C:\\", kC, "LOGS", "C:\\"},
};

TEST(QualifyNameTest, FollowsTheNamingRules) {
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE("name \"" + c.name + "\" in \"" + c.directory + "\"");
    if (c.error == 0) {
      EXPECT_EQ(Qualify(c), c.qualified);
    } else {
      // A normal return is itself a failure, and the name obtained is shown to tell which rule let
      // it through. An exception of another type is not caught here, and the framework reports it.
      try {
        std::string got = Qualify(c);
        ADD_FAILURE() << "qualified as " << got;
      } catch (const RunError& e) {
        EXPECT_EQ(e.number, c.error);
      }
    }
  }
}

// An empty optional means that the name is left to the ordinary file rules.
struct DeviceCase {
  std::string name;
  std::optional<OwnDevice> device;
};

// The rows without a device fix the limits of the match: the colon must be the fifth character, so
// "KYB:D" and "KYBDX:" fail, and the device must begin the name, so "C:\KYBD:" is an ordinary
// path. Case is ignored, and what follows the colon does not matter at this stage. "NUL:" and
// "CON:" are not among the program's own devices.
const DeviceCase kDeviceCases[] = {
    {"KYBD:", OwnDevice::kKybd}, {"scrn:x", OwnDevice::kScrn}, {"Cons:.LOG", OwnDevice::kCons},
    {"COM1:", OwnDevice::kCom1}, {"com2:", OwnDevice::kCom2},  {"LPT1:", OwnDevice::kLpt1},
    {"lpt2:", OwnDevice::kLpt2}, {"LpT3:", OwnDevice::kLpt3},  {"PIPE:", OwnDevice::kPipe},
    {"KYBD", std::nullopt},      {"KYBDX:", std::nullopt},     {"COM3:", std::nullopt},
    {"LPT4:", std::nullopt},     {"NUL:", std::nullopt},       {"CON:", std::nullopt},
    {"", std::nullopt},          {"C:\\KYBD:", std::nullopt},  {"KYB:D", std::nullopt},
};

TEST(OwnDeviceOfTest, FirstFourCharactersAndAColon) {
  for (const DeviceCase& c : kDeviceCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OwnDeviceOf(c.name), c.device);
  }
}

}  // namespace
}  // namespace kc
