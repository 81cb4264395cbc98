#pragma once
// The table of open files: opening, record reads through mapped fields, output through a
// 512-byte buffer, closing.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "services/console/console.hpp"
#include "services/files/disk.hpp"
#include "services/service_types.hpp"

namespace kc {

struct OpenFileState;

class FileTable {
 public:
  // The console takes what is printed into the "SCRN:" device.
  FileTable(Disk& disk, Console& console);
  // Hands back the DOS handles of files still open, writing nothing and touching no mapped
  // variable: the orderly end is CloseAll.
  ~FileTable();
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  void Open(std::string_view name, int number, std::optional<int> record_length, OpenMode mode);
  int64_t Length(int number);
  // The variables must stay alive until the file is closed: closing empties them.
  void MapFields(int number, std::span<const FieldSpec> fields);
  void ReadRecord(int number, int64_t record_number);

  // A print statement into a file: SelectPrintFile, its items, its end. An item with a line end
  // ends the statement itself; EndStatement ends one whose last item had none.
  void SelectPrintFile(int number);
  bool print_file_selected() const { return selected_ != 0; }
  void PrintText(std::string_view text, Ending ending);
  void EndStatement();

  // A number that is not open is passed over.
  void CloseFile(int number);
  // Closes every open file in turn. A file whose closing fails is given up before the error is
  // raised, so calling again goes on with the files that remain.
  void CloseAll();
  bool AnyOpen() const;

 private:
  OpenFileState* Find(int number) const;
  OpenFileState& FindOutput(int number) const;
  void PrintItem(OpenFileState& file, std::string_view text, Ending ending);  // the selected file
  void SetUp(int number, int handle, std::string_view qualified, OpenMode mode, size_t length);
  void Put(OpenFileState& file, std::string_view bytes);
  void EndStatement(OpenFileState& file);  // `file` is the selected one
  void WriteOut(int number, OpenFileState& file);
  void GiveUpFullDisk(int number);

  Disk& disk_;
  Console& console_;
  std::array<std::unique_ptr<OpenFileState>, 256> files_;
  int selected_ = 0;
};

}  // namespace kc
