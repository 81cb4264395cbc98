/*
 * Forwards each service call to the run's console, line input or file table. Every call first
 * stores its statement in run_.caller, because RunProgram builds the failure report from it after
 * the exception has left the service; the store must therefore precede any work that may raise.
 * Printed items go to the selected print file, or to the console when none is selected.
 */
#include "services/services.hpp"

#include "services/console/number_text.hpp"
#include "services/errors/run_error.hpp"
#include "services/runtime.hpp"

namespace kc {

Services::Services(Runtime& run) : run_(run) {}

void Services::ClearScreen(Caller at) {
  run_.caller = at;
  run_.console.ClearScreen();
}

void Services::PrintText(std::string_view text, Ending ending, Caller at) {
  run_.caller = at;
  if (run_.files.print_file_selected()) {
    run_.files.PrintText(text, ending);
  } else {
    run_.console.PrintText(text, ending);
  }
}

void Services::PrintSingle(float value, Ending ending, Caller at) {
  run_.caller = at;
  if (run_.files.print_file_selected()) {
    // The PrintedSingle temporary lasts until this call returns, so the view must not be kept
    // beyond it.
    run_.files.PrintText(PrintedSingle(value).view(), ending);
  } else {
    run_.console.PrintSingle(value, ending);
  }
}

void Services::PlaceCursor(int row, int column, Caller at) {
  run_.caller = at;
  run_.console.PlaceCursor(row, column);
}

void Services::EndPrint(Caller at) {
  run_.caller = at;
  // With no print file selected, only the caller is recorded.
  if (run_.files.print_file_selected()) run_.files.EndStatement();
}

void Services::InputText(std::string_view prompt, Text& variable, Caller at) {
  run_.caller = at;
  run_.input.InputText(prompt, variable);
}

void Services::OpenFile(std::string_view name, int file_number, std::optional<int> record_length,
                        OpenMode mode, Caller at) {
  run_.caller = at;
  run_.files.Open(name, file_number, record_length, mode);
}

int64_t Services::FileLength(int file_number, Caller at) {
  run_.caller = at;
  return run_.files.Length(file_number);
}

void Services::MapFields(int file_number, std::span<const FieldSpec> fields, Caller at) {
  run_.caller = at;
  run_.files.MapFields(file_number, fields);
}

void Services::ReadRecord(int file_number, int64_t record_number, Caller at) {
  run_.caller = at;
  // Between two records the ADIF file holds whole lines only: the place to act on a signal.
  if (int signal = run_.platform.system.PendingEnd()) throw SignalEnd{signal};
  // Skipped when an end is pending: SignalEnd reaches RunProgram, which still closes the files but
  // does not wait for a key.
  run_.files.ReadRecord(file_number, record_number);
}

void Services::SelectPrintFile(int file_number, Caller at) {
  run_.caller = at;
  run_.files.SelectPrintFile(file_number);
}

void Services::CloseAllFiles(Caller at) {
  run_.caller = at;
  run_.files.CloseAll();
}

void Services::EndProgram(Caller at) {
  run_.caller = at;
  // RunProgram catches this without reporting a failure, then goes on to the end-of-run steps.
  throw NormalEnd{};
}

void Services::RaiseError(uint16_t number, Caller at) {
  run_.caller = at;
  Raise(number);
}

}  // namespace kc
