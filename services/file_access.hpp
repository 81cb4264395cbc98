#pragma once
// The table of open files: opening, record reads through mapped fields, output through a
// 512-byte buffer, closing.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/disk.hpp"
#include "platform/system.hpp"
#include "services/console.hpp"
#include "services/services.hpp"

namespace kc {

struct OpenFileState;

class FileTable {
 public:
  FileTable(Disk& disk, DosVersion version, Console& console);
  ~FileTable();

  void Open(std::string_view name, int number, std::optional<int> record_length, OpenMode mode);
  int64_t Length(int number);
  void MapFields(int number, std::span<const FieldSpec> fields);
  void ReadRecord(int number, int64_t record_number);

  // A print statement into a file: SelectPrintFile, its items, its end.
  void SelectPrintFile(int number);
  bool print_file_selected() const { return selected_ != 0; }
  void PrintText(std::string_view text, Ending ending);
  void EndStatement();

  void CloseFile(int number);
  // Closes every open file in turn. A file whose closing fails is given up before the error is
  // raised, so calling again goes on with the files that remain.
  void CloseAll();
  bool AnyOpen() const;
  // A critical error cut short an opening or a closing: that file is given up.
  void GiveUpInterrupted();

 private:
  Disk& disk_;
  DosVersion version_;
  Console& console_;
  std::array<std::unique_ptr<OpenFileState>, 256> files_;
  int selected_ = 0;
};

}  // namespace kc
