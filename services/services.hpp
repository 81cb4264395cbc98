#pragma once
// The service operations: everything the conversion does on the screen, the keyboard and the
// disk, and the end of the run. The conversion includes this header and nothing else of the
// services.
//
// None returns an error: a failing operation raises a run-time error and does not return. Each
// takes the statement it was called from, so that a failure report names the one that failed.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "services/service_types.hpp"

namespace kc {

class Runtime;

class Services {
 public:
  explicit Services(Runtime& run);

  void ClearScreen(Caller at);
  void PrintText(std::string_view text, Ending ending, Caller at);
  void PrintSingle(float value, Ending ending, Caller at);
  void PlaceCursor(int row, int column, Caller at);
  void EndPrint(Caller at);
  void InputText(std::string_view prompt, Text& variable, Caller at);

  void OpenFile(std::string_view name, int file_number, std::optional<int> record_length,
                OpenMode mode, Caller at);
  int64_t FileLength(int file_number, Caller at);
  void MapFields(int file_number, std::span<const FieldSpec> fields, Caller at);
  void ReadRecord(int file_number, int64_t record_number, Caller at);
  void SelectPrintFile(int file_number, Caller at);
  void CloseAllFiles(Caller at);

  [[noreturn]] void EndProgram(Caller at);
  [[noreturn]] void RaiseError(uint16_t number, Caller at);

 private:
  Runtime& run_;
};

// The program that the start of the run calls once. Its variables are its members: they live
// as long as the process, so the end of the run may still detach mapped fields from them.
class Program {
 public:
  virtual ~Program() = default;
  virtual void Run(Services& s) = 0;
  // Said on standard error once a run that ended normally has put the screen back; nothing
  // when empty.
  virtual std::string EndReport() const { return ""; }
};

}  // namespace kc
