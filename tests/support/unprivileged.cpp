#include "tests/support/unprivileged.hpp"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_dir.hpp"

namespace kc::test {
namespace {

// Its directory is searchable but, unlike a test's own, not writable by everybody: the binary
// stays the one built.
class ReachableCopy {
 public:
  // Under an emulator the binary the tests start is a script that runs the program beside it.
  ReachableCopy() {
    const std::filesystem::path launcher = KESTCONV_BINARY;
    chmod(dir_.path().c_str(), 0755);
    for (const std::filesystem::path& file : {launcher, std::filesystem::path(KESTCONV_PROGRAM)}) {
      const std::filesystem::path copy = dir_.path() / file.filename();
      if (std::filesystem::exists(copy)) continue;
      std::filesystem::copy_file(file, copy);
      chmod(copy.c_str(), 0755);
    }
    binary_ = (dir_.path() / launcher.filename()).string();
  }

  const std::string& binary() const { return binary_; }

 private:
  TempDir dir_;
  std::string binary_;
};

}  // namespace

int RunUnprivileged(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid < 0) return 255;
  if (pid == 0) {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
         setresuid(kNobody, kNobody, kNobody) != 0)) {
      _exit(255);
    }
    _exit(body());
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 255;
  return WEXITSTATUS(status);
}

const std::string& BinaryForNobody() {
  static const ReachableCopy copy;
  return copy.binary();
}

}  // namespace kc::test
