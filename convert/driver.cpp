#include "convert/driver.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "convert/adif_writer.hpp"

namespace kc {
namespace {

constexpr int kSourceLog = 1;
constexpr int kAdifFile = 2;
constexpr int kProgressRow = 12;

// ADIF has no escape for "<": one in the note would begin a tag in the header, and a note
// such as "<eoh><call:4>FAKE<eor>" would forge a contact.
std::string HeaderNote(std::string note) {
  std::replace(note.begin(), note.end(), '<', '(');
  return note;
}

}  // namespace

void Conversion::Run(Services& s) {
  s.ClearScreen();
  s.PrintText("KESTCONV = Conversione da KESTREL a FORMATO ADIF", Ending::kLineEnd);
  s.PrintText("", Ending::kLineEnd);
  s.PrintText("", Ending::kLineEnd);
  s.InputText("File da convertire (Senza estensione .LOG)", base_name_);
  s.EndPrint();

  s.OpenFile(base_name_ + ".LOG", kSourceLog, kRecordLength, OpenMode::kRandom);
  // Whole records only; the count is taken once and later growth of the file is not seen.
  const int64_t record_count = s.FileLength(kSourceLog) / kRecordLength;
  auto fields = record_.Fields();
  s.MapFields(kSourceLog, fields);

  s.PrintText("Eventuale nota da inserire (<Invio> per non darne)", Ending::kLineEnd);
  s.InputText("-->", header_note_);
  s.EndPrint();

  s.OpenFile(base_name_ + ".ADI", kAdifFile, std::nullopt, OpenMode::kOutput);
  s.SelectPrintFile(kAdifFile);
  s.PrintText("CONVERSIONE LOG ", Ending::kNone);
  s.PrintText(base_name_, Ending::kNone);
  s.PrintText(" TIPO KESTREL IN FILE TIPO ADIF", Ending::kLineEnd);
  s.SelectPrintFile(kAdifFile);
  s.PrintText(HeaderNote(header_note_) + header_fields_, Ending::kNone);
  s.PrintText("<eoh>", Ending::kLineEnd);

  for (int64_t record_number = 1; record_number <= record_count; ++record_number) {
    s.ReadRecord(kSourceLog, record_number);
    s.PlaceCursor(kProgressRow, 1);
    s.PrintText("QSO in lettura:", Ending::kNone);
    s.PrintSingle(static_cast<float>(record_number), Ending::kLineEnd);
    write_contact_line_(s, record_, kAdifFile);
  }

  s.CloseAllFiles();
  s.EndProgram();
}

}  // namespace kc
