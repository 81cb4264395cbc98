// A log over 2 GiB, made sparse: a hole of blank records, then a few real ones. Its records past
// 2 GiB are read at their 64-bit offsets and converted, and its ADIF file grows past 4 GiB; a
// 32-bit build needs large-file offsets for all of it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/adif_check.hpp"
#include "tests/support/kestrel_record.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace kc::test {
namespace {

constexpr int64_t kHole = int64_t{1} << 31;
constexpr int64_t kGigabyte = int64_t{1} << 30;

// The last `size` bytes of a file, read at their offset.
std::string Tail(const std::filesystem::path& path, int64_t size) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) return "";
  const int64_t from = status.st_size > size ? status.st_size - size : 0;
  std::string bytes(static_cast<size_t>(status.st_size - from), '\0');
  const ssize_t got = pread(fd, bytes.data(), bytes.size(), from);
  close(fd);
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return bytes;
}

TEST(LargeLog, RecordsPastTwoGibibytesConvert) {
  TempDir dir;
  std::vector<std::string> last;
  for (const char* call : {"Q1END", "Q2END", "Q3END"}) last.push_back(Record({.call = call}));
  std::string real;
  for (const std::string& record : last) real += record;

  const std::filesystem::path log = dir / "LARGE.LOG";
  const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(pwrite(fd, real.data(), real.size(), kHole), static_cast<ssize_t>(real.size()));
  struct stat status {};
  ASSERT_EQ(fstat(fd, &status), 0);
  close(fd);
  if (static_cast<int64_t>(status.st_blocks) * 512 > kHole / 2) {
    GTEST_SKIP() << "the file system here keeps no sparse files";
  }
  struct statvfs space {};
  ASSERT_EQ(statvfs(dir.path().c_str(), &space), 0);
  if (static_cast<int64_t>(space.f_bavail) * static_cast<int64_t>(space.f_frsize) < 8 * kGigabyte) {
    GTEST_SKIP() << "less than 8 GB free for the ADIF file and the transcript";
  }
  // The same contacts after one blank record, converted from a small log.
  dir.Write("SMALL.LOG", std::string(64, '\0') + real);
  ASSERT_EQ(RunKestconv({.cwd = dir.path(), .input = "SMALL\n\n"}).exit_code, 0);
  const std::string small = ContactLines(dir.Read("SMALL.ADI"));

  const RunResult run = RunKestconv({.cwd = dir.path(),
                                     .input = "LARGE\n\n",
                                     .shell_prefix = "exec >transcript.txt",
                                     .timeout = std::chrono::minutes(20)});
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0);

  const std::string tail = Tail(dir / "LARGE.ADI", static_cast<int64_t>(small.size()));
  EXPECT_EQ(tail, small);
  const std::string last_line = tail.substr(tail.rfind("\r\n", tail.size() - 3) + 2);
  std::vector<Specifier> specifiers;
  EXPECT_EQ(ContactLineProblem(last_line, true, specifiers), "");
  ASSERT_FALSE(specifiers.empty());
  EXPECT_EQ(specifiers.front().value, "Q3END");
  // Every blank record of the hole wrote its line, and nothing more: the size tells.
  const std::string blank_line = small.substr(0, small.find("\r\n") + 2);
  // Both base names have five letters: the header lines are as long.
  const int64_t header = static_cast<int64_t>(dir.Read("SMALL.ADI").size() - small.size());
  ASSERT_TRUE(stat((dir / "LARGE.ADI").c_str(), &status) == 0);
  EXPECT_EQ(status.st_size, header + (kHole / 64 - 1) * static_cast<int64_t>(blank_line.size()) +
                                static_cast<int64_t>(small.size()));
  EXPECT_NE(Tail(dir / "transcript.txt", 64).find("QSO in lettura: 3.355444E+07 \r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace kc::test
