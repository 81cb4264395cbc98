#include "convert/adif_writer.hpp"

#include <cstring>

#include "convert/adif_specifier.hpp"
#include "convert/band_mode_tables.hpp"
#include "convert/contact_values.hpp"
#include "convert/statements.hpp"

namespace kc {
namespace {

// Day, month and year are copied as they stand; only the century is derived. False when the
// year reading fails: the line is then cut after the opening.
bool WriteDate(SpecifierText& line, std::string_view date) {
  std::optional<std::string_view> century = CenturyOf(date.substr(6, 2));
  if (!century) {
    line.Opening<"qso_date", 8>();
    return false;
  }
  char value[8];
  std::memcpy(value, century->data(), 2);
  std::memcpy(value + 2, date.data() + 6, 2);
  std::memcpy(value + 4, date.data() + 3, 2);
  std::memcpy(value + 6, date.data(), 2);
  line.Fixed<"qso_date", 8>(std::string_view(value, sizeof value));
  return true;
}

// A code the tables do not hold leaves its specifier out: nothing is invented.
void WriteBandAndMode(SpecifierText& line, const CodeValue* band, const CodeValue* mode) {
  if (band != nullptr) line.Specifier<"band", kLongestBand>(band->value);
  if (mode != nullptr) line.Specifier<"mode", kLongestMode>(mode->value);
}

// The state follows a "\\" at the start of the comment field.
void WriteState(SpecifierText& line, std::string_view comment) {
  if (comment.starts_with('\\')) line.Fixed<"state", 2>(comment.substr(1, 2));
}

// The mode decides how much of each report counts; with an unknown mode the report is written
// as it stands, without its trailing blanks, or not at all when it is blank.
template <FieldName kName>
void WriteReport(SpecifierText& line, std::string_view report, int width) {
  if (width == 3) {
    line.Fixed<kName, 3>(report.substr(0, 3));
  } else if (width == 2) {
    line.Fixed<kName, 2>(report.substr(0, 2));
  } else if (std::string_view value = WithoutTrailingBlanks(report); !value.empty()) {
    line.Specifier<kName, 6>(value);
  }
}

void WriteLocatorAndComment(SpecifierText& line, const LogRecord& r) {
  if (!MeansNone(r.locator.text())) line.Fixed<"gridsquare", 6>(r.locator.text());
  if (!MeansNone(r.comment.text())) line.Fixed<"comment", 12>(r.comment.text());
}

void WriteQsl(SpecifierText& line, const LogRecord& r) {
  line.Fixed<"qsl_sent", 1>(QslAnswer(r.qsl_sent_flag.text(), 'S'));
  line.Fixed<"qsl_rcvd", 1>(QslAnswer(r.qsl_rcvd_flag.text(), 'R'));
}

}  // namespace

// The pieces are gathered on the stack and go into the file as one print statement: the same
// bytes as from one statement per piece, at a fraction of the calls.
void WriteContactLine(Services& s, const LogRecord& record, int adif_file) {
  const CodeValue* band = BandOf(record.band_code.text());
  const CodeValue* mode = ModeOf(record.mode_code.text());
  const int width = mode != nullptr ? mode->report_width : 0;

  SpecifierText line;
  line.Specifier<"call", 10>(CallText(record.call.text()));
  if (!WriteDate(line, record.date.text())) {
    s.PrintToFile(adif_file, line.text(), Ending::kNone, at::kContactLine);
    s.RaiseError(kYearRefusedError, at::kRefusedYear);
  }
  line.Fixed<"time_on", 4>(record.time.text());
  WriteBandAndMode(line, band, mode);
  WriteState(line, record.comment.text());
  WriteReport<"rst_sent">(line, record.rst_sent.text(), width);
  WriteReport<"rst_rcvd">(line, record.rst_rcvd.text(), width);
  WriteLocatorAndComment(line, record);
  WriteQsl(line, record);
  line.Tag<"eor">();
  s.PrintToFile(adif_file, line.text(), Ending::kLineEnd, at::kContactLine);
}

}  // namespace kc
