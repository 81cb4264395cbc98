// The floor the file contract sets for a conversion: for the same log and the same size of ADIF
// text, exactly the host calls that contract fixes (one positioned read of 64 bytes per record,
// one write per 512 bytes of output as the text grows, the rest at the end, one fsync of the
// output at its close) and nothing else.
//
//   bench_floor LOG ADIF OUTPUT_BYTES

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int64_t kRecordLength = 64;
constexpr int64_t kBufferSize = 512;

int Fail(const char* what) {
  std::perror(what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s LOG ADIF OUTPUT_BYTES\n", argv[0]);
    return 2;
  }
  const int64_t output_bytes = std::strtoll(argv[3], nullptr, 10);
  int log = open(argv[1], O_RDONLY);
  if (log < 0) return Fail(argv[1]);
  int adif = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (adif < 0) return Fail(argv[2]);
  const int64_t records = lseek(log, 0, SEEK_END) / kRecordLength;

  char record[kRecordLength];
  char buffer[kBufferSize];
  std::memset(buffer, '-', sizeof buffer);
  int64_t written = 0;
  for (int64_t n = 0; n < records; ++n) {
    if (pread(log, record, kRecordLength, n * kRecordLength) != kRecordLength) return Fail("read");
    // The text grows evenly with the records; a full buffer goes out as soon as it is full.
    const int64_t due = output_bytes * (n + 1) / records;
    while (due - written >= kBufferSize) {
      if (write(adif, buffer, kBufferSize) != kBufferSize) return Fail("write");
      written += kBufferSize;
    }
  }
  const int64_t rest = output_bytes - written;
  if (rest > 0 && write(adif, buffer, rest) != rest) return Fail("write");
  if (fsync(adif) != 0) return Fail("fsync");
  if (close(adif) != 0) return Fail("close");
  close(log);
  return 0;
}
