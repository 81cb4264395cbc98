#include "convert/conversion.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "convert/adif_line.hpp"
#include "convert/ascii_text.hpp"
#include "convert/statements.hpp"

namespace kc {
namespace {

constexpr int kSourceLog = 1;
constexpr int kAdifFile = 2;
constexpr int kProgressRow = 12;

// ADIF has no escape for "<": one in the note would begin a tag in the header, and a note
// such as "<eoh><call:4>FAKE<eor>" would forge a contact.
std::string HeaderNote(std::string note, const AdifFormat& format) {
  std::replace(note.begin(), note.end(), '<', '(');
  if (format.ascii) note = AsciiText(note);
  if (format.version_header) {
    AdifLine fields;
    fields.Field("adif_ver", "3.1.4");
    fields.Field("programid", "KESTCONV");
    fields.Field("programversion", KESTCONV_VERSION);
    note += fields.text();
  }
  return note;
}

}  // namespace

void Conversion::Run(Services& s) {
  s.ClearScreen(at::kClearScreen);
  s.PrintText("KESTCONV = Conversione da KESTREL a FORMATO ADIF", Ending::kLineEnd, at::kTitle);
  s.PrintText("", Ending::kLineEnd, at::kFirstBlankLine);
  s.PrintText("", Ending::kLineEnd, at::kSecondBlankLine);
  s.InputText("File da convertire (Senza estensione .LOG)", base_name_, at::kAskBaseName);
  s.EndPrint(at::kEndBaseNamePrompt);

  s.OpenFile(base_name_ + ".LOG", kSourceLog, kRecordLength, OpenMode::kRandom, at::kOpenLog);
  // Whole records only; the count is taken once and later growth of the file is not seen.
  const int64_t record_count = s.FileLength(kSourceLog, at::kLogLength) / kRecordLength;
  auto fields = record_.Fields();
  s.MapFields(kSourceLog, fields, at::kMapRecord);

  s.PrintText("Eventuale nota da inserire (<Invio> per non darne)", Ending::kLineEnd,
              at::kNoteLine);
  s.InputText("-->", header_note_, at::kAskNote);
  s.EndPrint(at::kEndNotePrompt);

  s.OpenFile(base_name_ + ".ADI", kAdifFile, std::nullopt, OpenMode::kOutput, at::kOpenAdif);
  s.SelectPrintFile(kAdifFile, at::kSelectFirstHeaderLine);
  s.PrintText("CONVERSIONE LOG ", Ending::kNone, at::kHeaderOpening);
  s.PrintText(format_.ascii ? AsciiText(base_name_) : base_name_, Ending::kNone,
              at::kHeaderBaseName);
  s.PrintText(" TIPO KESTREL IN FILE TIPO ADIF", Ending::kLineEnd, at::kHeaderClosing);
  s.SelectPrintFile(kAdifFile, at::kSelectSecondHeaderLine);
  s.PrintText(HeaderNote(header_note_, format_), Ending::kNone, at::kHeaderNote);
  s.PrintText("<eoh>", Ending::kLineEnd, at::kEndOfHeader);

  for (int64_t record_number = 1; record_number <= record_count; ++record_number) {
    s.ReadRecord(kSourceLog, record_number, at::kReadRecord);
    s.PlaceCursor(kProgressRow, 1, at::kPlaceProgress);
    s.PrintText("QSO in lettura:", Ending::kNone, at::kProgressText);
    s.PrintSingle(static_cast<float>(record_number), Ending::kLineEnd, at::kProgressNumber);
    contact_lines_.Write(s, record_, kAdifFile);
  }

  s.CloseAllFiles(at::kCloseFiles);
  s.EndProgram(at::kEndProgram);
}

// What the operator should look at after the import: the contacts whose notes keep what their
// fields could not take, by cause.
std::string Conversion::EndReport() const {
  const NoteCounts& counts = contact_lines_.note_counts();
  if (counts.empty()) return "";
  std::string report = "kestconv: " + std::to_string(contact_lines_.written()) +
                       " contacts written; contacts with notes, by cause:\n";
  for (const auto& [cause, count] : counts) {
    report += "  " + cause + ": " + std::to_string(count) + "\n";
  }
  return report;
}

}  // namespace kc
