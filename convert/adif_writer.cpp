#include "convert/adif_writer.hpp"

#include "convert/adif_specifier.hpp"
#include "convert/band_mode_tables.hpp"
#include "convert/contact_values.hpp"
#include "convert/statements.hpp"

namespace kc {
namespace {

constexpr uint16_t kTypeMismatch = 13;

// The pieces are gathered on the stack and go into the file as one print statement: the same
// bytes as from one statement per piece, at a fraction of the calls.
void PrintLine(Services& s, int file, const SpecifierText& line, Ending ending) {
  s.PrintToFile(file, line.text(), ending, at::kContactLine);
}

void WriteCall(SpecifierText& line, const LogRecord& r) {
  line.Prefix<"call", 10>(r.call.text(), CallText(r.call.text()).size());
}

// Day, month and year are copied as they stand; only the century is derived. False when the
// year reading fails, after the opening: the line stays cut there.
bool WriteDate(SpecifierText& line, const LogRecord& r) {
  std::string_view date = r.date.text();
  std::optional<std::string_view> century = CenturyOf(date.substr(6, 2));
  line.FixedOpening<"qso_date", 8>();
  if (!century) return false;
  line.FixedValue<2>(*century)
      .FixedValue<2>(date.substr(6, 2))
      .FixedValue<2>(date.substr(3, 2))
      .FixedValue<2>(date.substr(0, 2));
  return true;
}

void WriteTime(SpecifierText& line, const LogRecord& r) {
  line.Fixed<"time_on", 4>(r.time.text());
}

// A code the tables do not hold leaves its specifier out: nothing is invented.
void WriteBandAndMode(SpecifierText& line, const CodeValue* band, const CodeValue* mode) {
  if (band != nullptr) line.Padded(band->padded_specifier(), band->specifier().size());
  if (mode != nullptr) line.Padded(mode->padded_specifier(), mode->specifier().size());
}

// The state follows a "\\" at the start of the comment field.
void WriteState(SpecifierText& line, const LogRecord& r) {
  std::string_view comment = r.comment.text();
  const bool has_state = comment.starts_with('\\');
  line.FixedIf<"state", 2>(has_state, comment.substr(static_cast<size_t>(has_state), 2));
}

// The mode decides how much of each report counts; with an unknown mode the report is written
// as it stands, without its trailing blanks, or not at all when it is blank.
template <FieldName kName>
void WriteReport(SpecifierText& line, std::string_view report, int width) {
  std::string_view value = width > 0 ? report.substr(0, width) : TrimmedReport(report);
  if (width > 0 || !value.empty()) line.Prefix<kName, 6>(report, value.size());
}

void WriteLocatorAndComment(SpecifierText& line, const LogRecord& r) {
  line.FixedIf<"gridsquare", 6>(!MeansNone(r.locator.text()), r.locator.text());
  line.FixedIf<"comment", 12>(!MeansNone(r.comment.text()), r.comment.text());
}

void WriteQsl(SpecifierText& line, const LogRecord& r) {
  line.Fixed<"qsl_sent", 1>(QslAnswer(r.qsl_sent_flag.text(), 'S'));
  line.Fixed<"qsl_rcvd", 1>(QslAnswer(r.qsl_rcvd_flag.text(), 'R'));
}

}  // namespace

void WriteContactLine(Services& s, const LogRecord& record, int adif_file) {
  const CodeValue* band = BandOf(record.band_code.text());
  const CodeValue* mode = ModeOf(record.mode_code.text());
  const int width = mode != nullptr ? mode->report_width() : 0;

  SpecifierText line;
  WriteCall(line, record);
  if (!WriteDate(line, record)) {
    PrintLine(s, adif_file, line, Ending::kNone);
    s.RaiseError(kTypeMismatch, at::kRefusedYear);
  }
  WriteTime(line, record);
  WriteBandAndMode(line, band, mode);
  WriteState(line, record);
  WriteReport<"rst_sent">(line, record.rst_sent.text(), width);
  WriteReport<"rst_rcvd">(line, record.rst_rcvd.text(), width);
  WriteLocatorAndComment(line, record);
  WriteQsl(line, record);
  line.Tag<"eor">();
  PrintLine(s, adif_file, line, Ending::kLineEnd);
}

}  // namespace kc
