#include "tests/support/unprivileged.hpp"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace kc::test {
namespace {

class ReachableCopy {
 public:
  ReachableCopy() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestconv-bin-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    chmod(dir_.c_str(), 0755);
    binary_ = (dir_ / "kestconv").string();
    std::filesystem::copy_file(KESTCONV_BINARY, binary_);
    chmod(binary_.c_str(), 0755);
  }
  ~ReachableCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  ReachableCopy(const ReachableCopy&) = delete;
  ReachableCopy& operator=(const ReachableCopy&) = delete;

  const std::string& binary() const { return binary_; }

 private:
  std::filesystem::path dir_;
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
