#include "convert/adif3_writer.hpp"

#include <string_view>

#include "convert/ascii_text.hpp"
#include "convert/band_mode_tables.hpp"
#include "convert/contact_values.hpp"
#include "convert/maidenhead.hpp"
#include "convert/statements.hpp"

namespace kc {
namespace {

// The data specifiers of one contact, and the notes gathered on the way for a field of its own.
class Adif3Line {
 public:
  void Opening(std::string_view name, size_t length) {
    text_ += '<';
    text_ += name;
    text_ += ':';
    text_ += std::to_string(length);
    text_ += '>';
  }
  void Field(std::string_view name, std::string_view value) {
    const std::string ascii = AsciiText(value);
    Opening(name, ascii.size());
    text_ += ascii;
  }
  // A value that is empty once its trailing blanks are gone is left out.
  void TrimmedField(std::string_view name, std::string_view value) {
    value = WithoutTrailingBlanks(value);
    if (!value.empty()) Field(name, value);
  }
  void Note(std::string_view what, std::string_view value) {
    value = WithoutTrailingBlanks(value);
    if (value.empty()) return;
    if (!notes_.empty()) notes_ += "; ";
    notes_ += what;
    notes_ += ' ';
    notes_ += value;
  }
  void Notes() {
    if (!notes_.empty()) Field("notes", notes_);
  }
  void End() { text_ += "<eor>"; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::string notes_;
};

// False when the year reading fails, after the opening: the line stays cut there, as the old
// format's does, and the failure is the same statement's.
bool WriteDate(Adif3Line& line, std::string_view date) {
  std::optional<std::string_view> century = CenturyOf(date.substr(6, 2));
  if (!century) {
    line.Opening("qso_date", 8);
    return false;
  }
  std::string value(*century);
  value.append(date.substr(6, 2)).append(date.substr(3, 2)).append(date.substr(0, 2));
  line.Field("qso_date", value);
  return true;
}

// A code the tables lack is kept in the notes, so the operator sees it after the import.
void WriteBandAndMode(Adif3Line& line, const LogRecord& r, const CodeValue* band,
                      const CodeValue* mode) {
  if (band != nullptr) {
    line.Field("band", band->value);
  } else {
    line.Note("band code", r.band_code.text());
  }
  if (mode != nullptr) {
    line.Field("mode", mode->value);
  } else {
    line.Note("mode code", r.mode_code.text());
  }
}

void WriteState(Adif3Line& line, std::string_view comment) {
  if (comment.starts_with('\\')) line.TrimmedField("state", comment.substr(1, 2));
}

// The mode decides how much of each report counts; with an unknown mode the whole field does.
void WriteReport(Adif3Line& line, std::string_view name, std::string_view report, int width) {
  line.TrimmedField(name, width > 0 ? report.substr(0, width) : report);
}

// Only a real grid square goes into the grid square field; other locator text into the notes.
void WriteLocator(Adif3Line& line, std::string_view locator) {
  if (MeansNone(locator)) return;
  std::string_view trimmed = WithoutTrailingBlanks(locator);
  if (IsMaidenhead(trimmed)) {
    line.Field("gridsquare", trimmed);
  } else {
    line.Note("locator", trimmed);
  }
}

void WriteComment(Adif3Line& line, std::string_view comment) {
  if (!MeansNone(comment)) line.TrimmedField("comment", comment);
}

void WriteQsl(Adif3Line& line, const LogRecord& r) {
  line.Field("qsl_sent", QslAnswer(r.qsl_sent_flag.text(), 'S'));
  line.Field("qsl_rcvd", QslAnswer(r.qsl_rcvd_flag.text(), 'R'));
}

}  // namespace

std::string Adif3HeaderFields() {
  Adif3Line header;
  header.Field("adif_ver", "3.1.4");
  header.Field("programid", "KESTCONV");
  header.Field("programversion", KESTCONV_VERSION);
  return header.text();
}

void WriteAdif3ContactLine(Services& s, const LogRecord& record, int adif_file) {
  const CodeValue* band = BandOf(record.band_code.text());
  const CodeValue* mode = ModeOf(record.mode_code.text());
  const int width = mode != nullptr ? mode->report_width : 0;

  Adif3Line line;
  line.Field("call", CallText(record.call.text()));
  if (!WriteDate(line, record.date.text())) {
    s.PrintToFile(adif_file, line.text(), Ending::kNone, at::kContactLine);
    s.RaiseError(kYearRefusedError, at::kRefusedYear);
  }
  line.Field("time_on", record.time.text());
  WriteBandAndMode(line, record, band, mode);
  WriteState(line, record.comment.text());
  WriteReport(line, "rst_sent", record.rst_sent.text(), width);
  WriteReport(line, "rst_rcvd", record.rst_rcvd.text(), width);
  WriteLocator(line, record.locator.text());
  WriteComment(line, record.comment.text());
  line.Notes();
  WriteQsl(line, record);
  line.End();
  s.PrintToFile(adif_file, line.text(), Ending::kLineEnd, at::kContactLine);
}

}  // namespace kc
