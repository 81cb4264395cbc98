#include "convert/contact_line.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include "convert/adif_values.hpp"
#include "convert/ascii_text.hpp"
#include "convert/band_mode_tables.hpp"
#include "convert/contact_values.hpp"
#include "convert/maidenhead.hpp"
#include "convert/statements.hpp"

namespace kc {
namespace {

// One contact line under construction: its specifiers, in the format's way, and its notes.
class Contact {
 public:
  Contact(const AdifFormat& format, AdifLine& line, std::string& notes, NoteCounts& counts)
      : format_(format), line_(line), notes_(notes), counts_(counts) {
    line_.Clear();
    notes_.clear();
  }

  const AdifFormat& format() const { return format_; }
  AdifLine& line() { return line_; }

  // A value of the record, trimmed and in ASCII as the format asks.
  void Value(std::string_view name, std::string_view value) {
    if (format_.trimmed) {
      value = WithoutPadding(value);
      if (value.empty()) return;
    }
    if (format_.ascii) {
      line_.Field(name, AsciiText(value));
    } else {
      line_.Field(name, value);
    }
  }

  // Text kept in the notes ("locator JN4"), counted under its cause.
  void Note(std::string_view what, std::string_view value, const std::string& cause) {
    value = WithoutPadding(value);
    if (!format_.notes || value.empty()) return;
    if (!notes_.empty()) notes_ += "; ";
    notes_.append(what).append(" ").append(value);
    ++counts_[cause];
  }

  void Notes() {
    if (!notes_.empty()) Value("notes", notes_);
  }

 private:
  const AdifFormat& format_;
  AdifLine& line_;
  std::string& notes_;
  NoteCounts& counts_;
};

// The checked call starts at the field's first character that is not blank.
void WriteCall(Contact& c, std::string_view call) {
  if (c.format().checked) call.remove_prefix(std::min(call.size(), call.find_first_not_of(' ')));
  c.Value("call", CallText(call));
}

// Day, month and year are copied as they stand; only the century is derived. False when the
// year reading fails: the line is then cut after the opening.
bool WriteDate(Contact& c, std::string_view date) {
  std::optional<std::string_view> century = CenturyOf(date.substr(6, 2));
  if (!century) {
    c.line().Opening("qso_date", 8);
    return false;
  }
  const char yyyymmdd[] = {(*century)[0], (*century)[1], date[6], date[7],
                           date[3],       date[4],       date[0], date[1]};
  const std::string_view value(yyyymmdd, sizeof yyyymmdd);
  if (c.format().checked && !IsAdifDate(value)) {
    c.Note("date", date, "date not valid");
  } else {
    c.Value("qso_date", value);
  }
  return true;
}

void WriteTime(Contact& c, std::string_view time) {
  if (c.format().checked && !IsAdifTime(time)) {
    c.Note("time", time, "time not valid");
  } else {
    c.Value("time_on", time);
  }
}

// A code the tables do not hold leaves its field out: nothing is invented.
void WriteCode(Contact& c, std::string_view name, const CodeValue* row, std::string_view code) {
  if (row != nullptr) {
    c.Value(name, row->value);
    return;
  }
  if (!c.format().notes) return;
  const std::string what = std::string(name) + " code";
  c.Note(what, code, "unknown " + what + " " + AsciiText(WithoutPadding(code)));
}

// The state follows a "\\" at the start of the comment field.
void WriteState(Contact& c, std::string_view comment) {
  if (!comment.starts_with('\\')) return;
  std::string_view state = comment.substr(1, 2);
  if (c.format().checked && !IsStateCode(state)) {
    c.Note("state", state, "state not valid");
  } else {
    c.Value("state", state);
  }
}

// The mode decides how much of each report counts; with an unknown mode the report is written
// without its trailing blanks, or not at all when it is blank.
void WriteReport(Contact& c, std::string_view name, std::string_view report, int width) {
  if (width > 0) {
    c.Value(name, report.substr(0, static_cast<size_t>(width)));
  } else if (std::string_view value = WithoutTrailingBlanks(report); !value.empty()) {
    c.Value(name, value);
  }
}

// Blanks or dashes alone mean no locator; a checked one must be a grid square.
void WriteLocator(Contact& c, std::string_view locator) {
  if (MeansNone(locator)) return;
  if (c.format().checked && !IsMaidenhead(WithoutPadding(locator))) {
    c.Note("locator", locator, "locator not Maidenhead");
  } else {
    c.Value("gridsquare", locator);
  }
}

void WriteComment(Contact& c, std::string_view comment) {
  if (!MeansNone(comment)) c.Value("comment", comment);
}

void WriteQsl(Contact& c, const LogRecord& r) {
  c.Value("qsl_sent", QslAnswer(r.qsl_sent_flag.text(), 'S'));
  c.Value("qsl_rcvd", QslAnswer(r.qsl_rcvd_flag.text(), 'R'));
}

}  // namespace

void ContactLines::Write(Services& s, const LogRecord& record, int adif_file) {
  const CodeValue* band = BandOf(record.band_code.text());
  const CodeValue* mode = ModeOf(record.mode_code.text());
  const int width = mode != nullptr ? mode->report_width : 0;

  Contact c(format_, line_, notes_, note_counts_);
  WriteCall(c, record.call.text());
  if (!WriteDate(c, record.date.text())) {
    s.SelectPrintFile(adif_file, at::kContactLine);
    s.PrintText(line_.text(), Ending::kNone, at::kContactLine);
    s.EndPrint(at::kContactLine);
    s.RaiseError(kYearRefusedError, at::kRefusedYear);
  }
  WriteTime(c, record.time.text());
  WriteCode(c, "band", band, record.band_code.text());
  WriteCode(c, "mode", mode, record.mode_code.text());
  WriteState(c, record.comment.text());
  WriteReport(c, "rst_sent", record.rst_sent.text(), width);
  WriteReport(c, "rst_rcvd", record.rst_rcvd.text(), width);
  WriteLocator(c, record.locator.text());
  WriteComment(c, record.comment.text());
  c.Notes();
  WriteQsl(c, record);
  line_.Tag("eor");
  s.SelectPrintFile(adif_file, at::kContactLine);
  s.PrintText(line_.text(), Ending::kLineEnd, at::kContactLine);
  ++written_;
}

}  // namespace kc
