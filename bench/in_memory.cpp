// For comparison with the whole program: the plain conversion of a log held in memory. The log
// is read with one read, every contact line is formatted by the project's own ADIF writer into
// the file layer's buffer on an in-memory disk, and the ADIF text goes out with one write.
//
//   bench_in_memory LOG ADIF BASE_NAME [TIMING]
//
// BASE_NAME is shown in the first header line. TIMING, when given, receives the seconds that the
// conversion itself took, without reading the log and writing the ADIF file.

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/memory_platform.hpp"
#include "convert/adif_writer.hpp"
#include "convert/log_record.hpp"
#include "services/run_error.hpp"
#include "services/runtime.hpp"

namespace {

constexpr int kAdifFile = 2;

bool ReadWhole(const char* path, std::string& bytes) {
  int fd = open(path, O_RDONLY);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return false;
  bytes.resize(static_cast<size_t>(st.st_size));
  bool ok = read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(fd);
  return ok;
}

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool WriteWhole(const char* path, const std::string& bytes) {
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

void Convert(kc::Services& s, const std::string& log, const std::string& base_name) {
  s.OpenFile(base_name + ".ADI", kAdifFile, std::nullopt, kc::OpenMode::kOutput);
  s.SelectPrintFile(kAdifFile);
  s.PrintText("CONVERSIONE LOG ", kc::Ending::kNone);
  s.PrintText(base_name, kc::Ending::kNone);
  s.PrintText(" TIPO KESTREL IN FILE TIPO ADIF", kc::Ending::kLineEnd);
  s.SelectPrintFile(kAdifFile);
  s.PrintText("<eoh>", kc::Ending::kLineEnd);
  kc::LogRecord record;
  for (size_t at = 0; at + kc::kRecordLength <= log.size(); at += kc::kRecordLength) {
    Attach(record, log.data() + at);
    kc::WriteContactLine(s, record, kAdifFile);
  }
  s.CloseAllFiles();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s LOG ADIF BASE_NAME [TIMING]\n", argv[0]);
    return 2;
  }
  std::string log;
  if (!ReadWhole(argv[1], log)) {
    std::perror(argv[1]);
    return 1;
  }
  auto memory = std::make_unique<kc::bench::MemoryPlatform>();
  kc::Runtime run(memory->platform);
  kc::Services services(run);
  const std::string base_name = argv[3];
  const double start = Now();
  try {
    Convert(services, log, base_name);
  } catch (const kc::RunError& e) {
    std::fprintf(stderr, "run-time error %u\n", e.number);
    return 1;
  }
  const double seconds = Now() - start;
  const std::string& adif = memory->disk.files["C:\\" + base_name + ".ADI"];
  if (!WriteWhole(argv[2], adif)) {
    std::perror(argv[2]);
    return 1;
  }
  if (argc == 5 && !WriteWhole(argv[4], std::to_string(seconds) + "\n")) {
    std::perror(argv[4]);
    return 1;
  }
  return 0;
}
