// The whole conversion of a log made of the input's bytes, over the real services and a real
// directory: every contact line is well formed and carries its record's call, date and time; a
// year the number reader refuses ends the run with error 13, the line cut right after
// "<qso_date:8>".

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/conversion.hpp"
#include "fuzz/require.hpp"
#include "platform/con_device.hpp"
#include "platform/memory_display.hpp"
#include "platform/posix/posix_files.hpp"
#include "services/run_program.hpp"
#include "tests/support/adif_check.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using kc::fuzz::Require;
using namespace kc;
using namespace kc::test;

constexpr size_t kRecord = 64;
const std::string kYearRefused =
    "\r\nMancata corrispondenza dei tipi nel modulo KESTCONV all'indirizzo ";

// The pairs that the number reader takes for a number prefix followed by a type suffix.
bool YearRefused(std::string_view year) {
  return std::string_view(".EeDd&").find(year[0]) != std::string_view::npos &&
         (year[1] == '%' || year[1] == '&');
}

std::string_view CallOf(std::string_view record) {
  std::string_view call = record.substr(18, 10);
  return call.substr(0, call.find(' '));
}

void CheckContact(const std::vector<Specifier>& line, std::string_view record) {
  Require(line.size() >= 3, "contact line too short");
  Require(line[0].value == CallOf(record), "call", line[0].value);
  std::string_view date = record.substr(0, 8);
  std::string expected_date = line[1].value.substr(0, 2);
  expected_date.append(date.substr(6, 2)).append(date.substr(3, 2)).append(date.substr(0, 2));
  Require(line[1].value == expected_date, "date", line[1].value);
  Require(line[2].value == record.substr(8, 4), "time", line[2].value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TempDir dir;
  std::string_view log(reinterpret_cast<const char*>(data), size);
  dir.Write("TEST.LOG", log);

  FakeSystem system;
  ConRelay con;
  PosixFiles files(dir.path());
  FakeStdHandles std_handles;
  std_handles.input = "TEST\r\n\r\n";
  MemoryDisplay display;
  FakeKeyboard keyboard;
  Platform platform{system, files, std_handles, display, keyboard, con};
  Conversion conversion;
  Outcome outcome = RunProgram(platform, conversion);
  Require(outcome.signal == 0, "the run ends without a signal");

  std::string adif = dir.Read("TEST.ADI");
  AdifFile file = ExamineAdif(adif);
  Require(file.problem.empty(), file.problem, adif);
  Require(file.header.size() == 2, "two header lines", adif);

  size_t records = size / kRecord;
  size_t refused = 0;
  while (refused < records && !YearRefused(log.substr(refused * kRecord + 6, 2))) ++refused;
  Require(file.contacts.size() == refused, "one line per record up to a refused year", adif);
  for (size_t i = 0; i < refused; ++i) CheckContact(file.contacts[i], log.substr(i * kRecord));

  bool reported = std_handles.output.find(kYearRefused) != std::string::npos;
  Require(outcome.exit_code == (refused == records ? 0 : 13), "exit status of the run");
  if (refused == records) {
    Require(file.tail.empty(), "no cut line", file.tail);
    Require(!reported, "no failure report", std_handles.output);
    return 0;
  }
  Require(reported, "error 13 reported", std_handles.output);
  Require(file.tail_specifiers.size() == 1 &&
              file.tail_specifiers[0].value == CallOf(log.substr(refused * kRecord)),
          "the cut line holds the call", file.tail);
  Require(file.tail.ends_with("<qso_date:8>"), "cut after the date opening", file.tail);
  return 0;
}
