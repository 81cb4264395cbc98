#include "convert/adif_writer.hpp"

#include "convert/adif_specifier.hpp"
#include "convert/band_mode_tables.hpp"
#include "convert/contact_values.hpp"

namespace kc {
namespace {

constexpr uint16_t kTypeMismatch = 13;

// Each piece is one print statement into the ADIF file; the pieces meet on one line.
void PrintPiece(Services& s, int file, const SpecifierText& piece) {
  s.SelectPrintFile(file);
  s.PrintText(piece.text(), Ending::kNone);
  s.EndPrint();
}

void WriteCall(Services& s, int file, const LogRecord& r) {
  PrintPiece(s, file, SpecifierText().Specifier("call", CallText(r.call.text())));
}

// Day, month and year are copied as they stand; only the century is derived.
void WriteDate(Services& s, int file, const LogRecord& r) {
  std::string_view date = r.date.text();
  std::optional<std::string_view> century = CenturyOf(date.substr(6, 2));
  if (!century) {
    // The year reading fails after the opening has been printed: the line stays cut there.
    PrintPiece(s, file, SpecifierText().Opening("qso_date", 8));
    s.RaiseError(kTypeMismatch);
  }
  PrintPiece(s, file,
             SpecifierText()
                 .Opening("qso_date", 8)
                 .Value(*century)
                 .Value(date.substr(6, 2))
                 .Value(date.substr(3, 2))
                 .Value(date.substr(0, 2)));
}

void WriteTime(Services& s, int file, const LogRecord& r) {
  PrintPiece(s, file, SpecifierText().Specifier("time_on", r.time.text()));
}

// A code the tables do not hold leaves its specifier out: nothing is invented.
void WriteBandAndMode(Services& s, int file, const BandAndMode& contact) {
  if (!contact.band.empty()) PrintPiece(s, file, SpecifierText().Specifier("band", contact.band));
  if (!contact.mode.empty()) PrintPiece(s, file, SpecifierText().Specifier("mode", contact.mode));
}

void WriteState(Services& s, int file, const LogRecord& r) {
  std::string_view comment = r.comment.text();
  if (comment.starts_with('\\'))
    PrintPiece(s, file, SpecifierText().Specifier("state", comment.substr(1, 2)));
}

// The mode decides how much of each report counts; with an unknown mode the report is written
// as it stands, without its trailing blanks, or not at all when it is blank.
void WriteReport(Services& s, int file, std::string_view name, std::string_view report, int width) {
  std::string_view value = width > 0 ? report.substr(0, width) : TrimmedReport(report);
  if (width > 0 || !value.empty()) PrintPiece(s, file, SpecifierText().Specifier(name, value));
}

void WriteLocatorAndComment(Services& s, int file, const LogRecord& r) {
  if (!MeansNone(r.locator.text())) {
    PrintPiece(s, file, SpecifierText().Specifier("gridsquare", r.locator.text()));
  }
  if (!MeansNone(r.comment.text())) {
    PrintPiece(s, file, SpecifierText().Specifier("comment", r.comment.text()));
  }
}

void WriteQsl(Services& s, int file, const LogRecord& r) {
  PrintPiece(s, file,
             SpecifierText().Specifier("qsl_sent", QslAnswer(r.qsl_sent_flag.text(), 'S')));
  PrintPiece(s, file,
             SpecifierText().Specifier("qsl_rcvd", QslAnswer(r.qsl_rcvd_flag.text(), 'R')));
}

void WriteEnd(Services& s, int file) {
  s.SelectPrintFile(file);
  s.PrintText(SpecifierText().Tag("eor").text(), Ending::kLineEnd);
}

}  // namespace

void WriteContactLine(Services& s, const LogRecord& record, int adif_file) {
  // Fresh for every contact, so an unknown code never shows an earlier contact's band or mode.
  BandAndMode contact;
  LookUpBand(record.band_code.text(), contact);
  LookUpMode(record.mode_code.text(), contact);
  int width = ReportWidth(contact.mode);

  WriteCall(s, adif_file, record);
  WriteDate(s, adif_file, record);
  WriteTime(s, adif_file, record);
  WriteBandAndMode(s, adif_file, contact);
  WriteState(s, adif_file, record);
  WriteReport(s, adif_file, "rst_sent", record.rst_sent.text(), width);
  WriteReport(s, adif_file, "rst_rcvd", record.rst_rcvd.text(), width);
  WriteLocatorAndComment(s, adif_file, record);
  WriteQsl(s, adif_file, record);
  WriteEnd(s, adif_file);
}

}  // namespace kc
