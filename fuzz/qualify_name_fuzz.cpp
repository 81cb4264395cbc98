// QualifyName on arbitrary names, with one of a few current directories: either a qualified name
// that obeys every rule of DOS names, or error 64 or 68; and the qualified name qualifies to
// itself, whatever the letter case of the name typed.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/require.hpp"
#include "services/errors/run_error.hpp"
#include "services/files/disk.hpp"
#include "services/files/file_names.hpp"

namespace {

using kc::dos::Result;
using kc::fuzz::Require;

// DOS counts drives from zero, so A: is 0 and C: is 2.
constexpr uint8_t kDriveC = 2;
constexpr size_t kMaxQualified = 128;

// Drive C: with a current directory; there is no other drive. No file is ever touched.
class DrivesOnly : public kc::Disk {
 public:
  explicit DrivesOnly(std::string directory) : directory_(std::move(directory)) {}
  Result Open(std::string_view, kc::Access) override { return Refused(); }
  Result Create(std::string_view) override { return Refused(); }
  Result Close(int) override { return Refused(); }
  Result Read(int, std::span<char>) override { return Refused(); }
  Result Write(int, std::span<const char>) override { return Refused(); }
  Result MovePointer(int, int64_t, kc::Seek) override { return Refused(); }
  Result DeviceInfo(int) override { return Refused(); }
  Result SetDeviceInfo(int, uint16_t) override { return Refused(); }
  uint8_t CurrentDrive() override { return kDriveC; }
  // No value stands for a drive that does not exist; the check on error 68 rests on this answer
  // for every drive but C:.
  std::optional<std::string> CurrentDirectory(uint8_t drive) override {
    if (drive != kDriveC) return std::nullopt;
    return directory_;
  }

 private:
  static Result Refused() {
    // Require aborts here, so the return below only satisfies the signature.
    Require(false, "QualifyName touches no file");
    return Result::Error(kc::dos::kAccessDenied);
  }
  std::string directory_;
};

// The last directory is there to press on the length limit: nine components of 12 characters and
// eight separators make 116. With "C:\" in front and a separator behind that is 120, which leaves
// 8 of the 128 characters for a relative name.
const std::array<std::string, 4> kDirectories = {
    "", "LOGS", "LOGS\\1994\\RADIO.OLD",
    "ABCDEFGH.ABC\\ABCDEFGH.ABC\\ABCDEFGH.ABC\\ABCDEFGH.ABC\\ABCDEFGH.ABC\\ABCDEFGH.ABC\\"
    "ABCDEFGH.ABC\\ABCDEFGH.ABC\\ABCDEFGH.ABC"};

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// Changes ASCII letters only, whatever the locale; bytes from 128 up stay as they are.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// One component between separators: 8.3 at most, one dot at most, never "." or "..".
void CheckComponent(std::string_view part, bool last, std::string_view qualified) {
  constexpr std::string_view kRefused = "\"+,:;<=>[]|";
  for (char c : part) {
    // Without the cast, bytes from 128 up would be negative where char is signed and would fail as
    // control characters.
    Require(static_cast<unsigned char>(c) >= 32 && kRefused.find(c) == std::string_view::npos,
            "no refused byte", qualified);
    Require(!(c >= 'a' && c <= 'z'), "upper case only", qualified);
    Require(!last || (c != '*' && c != '?'), "no wildcard in the last component", qualified);
  }
  // This also rules out "." and "..". An empty component passes all the checks, as the root "C:\"
  // needs.
  Require(!part.starts_with('.'), "no component begins with a dot", qualified);
  size_t dot = part.find('.');
  std::string_view name = part.substr(0, dot);
  Require(name.size() <= 8, "at most 8 characters before the dot", qualified);
  if (dot == std::string_view::npos) return;
  std::string_view extension = part.substr(dot + 1);
  Require(extension.find('.') == std::string_view::npos, "one dot at most", qualified);
  Require(extension.size() <= 3, "at most 3 characters after the dot", qualified);
}

// The expected drive comes from the name as typed: "d:\x" must give "D:", a name without a colon
// in second place "C:".
void CheckQualified(std::string_view name, std::string_view q) {
  bool has_drive = name.size() >= 2 && name[1] == ':';
  char drive = has_drive ? Upper(name.substr(0, 1))[0] : 'C';
  Require(q.size() <= kMaxQualified, "at most 128 characters", q);
  // The length is tested first, so the three indexes after it stay in range.
  Require(q.size() >= 3 && q[0] == drive && q[1] == ':' && IsSeparator(q[2]),
          "drive, colon and root", q);
  std::string_view path = q.substr(3);
  for (;;) {
    size_t end = path.find_first_of("\\/");
    CheckComponent(path.substr(0, end), end == std::string_view::npos, q);
    if (end == std::string_view::npos) break;
    // A trailing separator leaves an empty path, which the next round checks as an empty last
    // component and then stops.
    path.remove_prefix(end + 1);
  }
}

// 68 exactly when the name is relative to a drive other than C:, whose directory DOS cannot give.
bool OnMissingDrive(std::string_view name) {
  bool has_drive = name.size() >= 2 && name[1] == ':';
  // "D:\X" has its separator at index 2 and is absolute; "D:X" is relative, and so is a bare "D:",
  // which the size test keeps from being read past its end.
  bool absolute = name.size() > (has_drive ? 2u : 0u) && IsSeparator(name[has_drive ? 2 : 0]);
  return has_drive && Upper(name.substr(0, 1)) != "C" && !absolute;
}

std::optional<std::string> Qualify(std::string_view name, kc::Disk& drives, uint16_t& error) {
  try {
    return kc::QualifyName(name, drives);
  } catch (const kc::RunError& e) {
    // Written only on failure, so callers start it at 0 to tell success from an error.
    error = e.number;
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the directory; the rest is the name.
  DrivesOnly drives(kDirectories[data[0] % kDirectories.size()]);
  std::string_view name(reinterpret_cast<const char*>(data + 1), size - 1);
  if (name.empty()) return 0;  // OpenFile refuses an empty name before it comes here

  uint16_t error = 0;
  std::optional<std::string> q = Qualify(name, drives, error);
  // Holds both ways: a name on a missing drive that qualifies leaves error at 0 and fails here
  // too.
  Require(OnMissingDrive(name) == (error == kc::err::kDeviceUnavailable), "68 for a missing drive",
          name);
  if (!q) {
    Require(error == kc::err::kBadFileName || error == kc::err::kDeviceUnavailable, "64 or 68",
            std::to_string(error));
  } else {
    CheckQualified(name, *q);
    uint16_t again_error = 0;
    // A refusal the second time gives an empty optional, which differs from q and fails as well.
    Require(Qualify(*q, drives, again_error) == q, "a qualified name qualifies to itself", *q);
  }
  uint16_t upper_error = 0;
  std::optional<std::string> upper = Qualify(Upper(name), drives, upper_error);
  // Two refusals compare equal as optionals, so their error numbers are compared too.
  Require(upper == q && upper_error == error, "letter case makes no difference", name);
  return 0;
}
