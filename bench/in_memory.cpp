// For comparison with the whole program: the plain conversion of a log held in memory. The log
// is read with one read, every contact line is formatted by the project's own ADIF writer into
// the file layer's buffer on an in-memory disk, which keeps only the size and a checksum of the
// ADIF text.
//
//   bench_in_memory LOG BASE_NAME [REPORT]
//
// BASE_NAME is shown in the first header line. REPORT, when given, receives
// "SECONDS SIZE SUM SUM_OF_SUMS": the seconds that the conversion itself took, without reading
// the log, and the ADIF text's size and checksum (bench/memory_platform.hpp).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "bench/memory_platform.hpp"
#include "bench/monotonic_clock.hpp"
#include "convert/contact_line.hpp"
#include "convert/log_record.hpp"
#include "convert/statements.hpp"
#include "services/errors/run_error.hpp"
#include "services/runtime.hpp"
#include "util/compat.hpp"

namespace {

constexpr int kAdifFile = 2;

// The log in a buffer that is not filled before the read: zeroing it would count as much as
// a part of the conversion in the instructions per contact.
struct LogBytes {
  std::unique_ptr<char[]> data;
  size_t size = 0;
  std::string_view view() const { return {data.get(), size}; }
};

bool ReadWhole(const char* path, LogBytes& log) {
  int fd = open(path, O_RDONLY);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return false;
  log.size = static_cast<size_t>(st.st_size);
  log.data = kc::compat::MakeUniqueForOverwrite<char[]>(log.size);
  bool ok = read(fd, log.data.get(), log.size) == static_cast<ssize_t>(log.size);
  close(fd);
  return ok;
}

bool WriteWhole(const char* path, std::string_view bytes) {
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return close(fd) == 0 && ok;
}

// The fields of the record as views of its bytes in the log.
void Attach(kc::LogRecord& record, const char* bytes) {
  for (const kc::FieldSpec& field : record.Fields()) {
    field.variable->Attach({bytes, static_cast<size_t>(field.width)});
    bytes += field.width;
  }
}

void Convert(kc::Services& s, std::string_view log, const std::string& base_name) {
  s.OpenFile(base_name + ".ADI", kAdifFile, std::nullopt, kc::OpenMode::kOutput, kc::at::kOpenAdif);
  s.SelectPrintFile(kAdifFile, kc::at::kSelectFirstHeaderLine);
  s.PrintText("CONVERSIONE LOG ", kc::Ending::kNone, kc::at::kHeaderOpening);
  s.PrintText(base_name, kc::Ending::kNone, kc::at::kHeaderBaseName);
  s.PrintText(" TIPO KESTREL IN FILE TIPO ADIF", kc::Ending::kLineEnd, kc::at::kHeaderClosing);
  s.SelectPrintFile(kAdifFile, kc::at::kSelectSecondHeaderLine);
  s.PrintText("<eoh>", kc::Ending::kLineEnd, kc::at::kEndOfHeader);
  kc::LogRecord record;
  kc::ContactLines lines(kc::kOldFormat);
  for (size_t at = 0; at + kc::kRecordLength <= log.size(); at += kc::kRecordLength) {
    Attach(record, log.data() + at);
    lines.Write(s, record, kAdifFile);
  }
  s.CloseAllFiles(kc::at::kCloseFiles);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s LOG BASE_NAME [REPORT]\n", argv[0]);
    return 2;
  }
  LogBytes log;
  if (!ReadWhole(argv[1], log)) {
    std::perror(argv[1]);
    return 1;
  }
  auto memory = std::make_unique<kc::bench::MemoryPlatform>();
  kc::Runtime run(memory->platform, memory->disk);
  kc::Services services(run);
  const std::string base_name = argv[2];
  const double start = kc::bench::Now();
  try {
    Convert(services, log.view(), base_name);
  } catch (const kc::RunError& e) {
    std::fprintf(stderr, "run-time error %u\n", e.number);
    return 1;
  }
  const double seconds = kc::bench::Now() - start;
  const kc::bench::Checksum& adif = memory->files.files["C:\\" + base_name + ".ADI"];
  char report[96];
  const int length = std::snprintf(report, sizeof report, "%.6f %lld %llu %llu\n", seconds,
                                   static_cast<long long>(adif.size()),
                                   static_cast<unsigned long long>(adif.sum()),
                                   static_cast<unsigned long long>(adif.sum_of_sums()));
  if (argc == 4 && !WriteWhole(argv[3], std::string_view(report, static_cast<size_t>(length)))) {
    std::perror(argv[3]);
    return 1;
  }
  return 0;
}
