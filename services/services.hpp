#pragma once
// The service operations: everything the conversion does on the screen, the keyboard and the
// disk, and the end of the run. The conversion includes this header and nothing else of the
// services.
//
// None returns an error: a failing operation raises a run-time error and does not return. Each
// takes the place it was called from, so that a failure report names the statement that failed.

#include <cstdint>
#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

namespace kc {

// A text in the DOS code page.
using Text = std::string;

// A text variable that MapFields makes a view of a file's record buffer.
class MappedText {
 public:
  std::string_view text() const { return view_; }
  void Attach(std::string_view view) { view_ = view; }

 private:
  std::string_view view_;
};

struct FieldSpec {
  int width;
  MappedText* variable;
};

enum class Ending : uint8_t { kNone, kLineEnd };
enum class OpenMode : uint8_t { kOutput = 2, kRandom = 4 };

// The statement that calls a service: its source file and line, taken where the call stands.
// Where the library has it, this is one pointer to a record the compiler makes, so each call
// only stores that pointer.
#if defined(__cpp_lib_source_location)
using Caller = std::source_location;
#else
class Caller {
 public:
  static constexpr Caller current(const char* file = __builtin_FILE(),
                                  unsigned line = __builtin_LINE()) {
    return Caller(file, line);
  }
  constexpr Caller() = default;
  constexpr const char* file_name() const { return file_; }
  constexpr unsigned line() const { return line_; }

 private:
  constexpr Caller(const char* file, unsigned line) : file_(file), line_(line) {}
  const char* file_ = "";
  unsigned line_ = 0;
};
#endif

class Runtime;

class Services {
 public:
  explicit Services(Runtime& run);

  void ClearScreen(Caller at = Caller::current());
  void PrintText(std::string_view text, Ending ending, Caller at = Caller::current());
  void PrintSingle(float value, Ending ending, Caller at = Caller::current());
  void PlaceCursor(int row, int column, Caller at = Caller::current());
  void EndPrint(Caller at = Caller::current());
  void InputText(std::string_view prompt, Text& variable, Caller at = Caller::current());

  void OpenFile(std::string_view name, int file_number, std::optional<int> record_length,
                OpenMode mode, Caller at = Caller::current());
  int64_t FileLength(int file_number, Caller at = Caller::current());
  void MapFields(int file_number, std::span<const FieldSpec> fields, Caller at = Caller::current());
  void ReadRecord(int file_number, int64_t record_number, Caller at = Caller::current());
  void SelectPrintFile(int file_number, Caller at = Caller::current());
  // A print statement of one text into a file: SelectPrintFile, PrintText and, without the line
  // end, EndPrint, as one call.
  void PrintToFile(int file_number, std::string_view text, Ending ending,
                   Caller at = Caller::current());
  void CloseAllFiles(Caller at = Caller::current());

  [[noreturn]] void EndProgram(Caller at = Caller::current());
  [[noreturn]] void RaiseError(uint16_t number, Caller at = Caller::current());

 private:
  Runtime& run_;
};

// The program that the start of the run calls once. Its variables are its members: they live
// as long as the process, so the end of the run may still detach mapped fields from them.
class Program {
 public:
  virtual ~Program() = default;
  virtual void Run(Services& s) = 0;
};

}  // namespace kc
