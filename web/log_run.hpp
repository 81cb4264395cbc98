#pragma once
// One log converted on the page, by the console program's own dialogue and conversion.
//
// The page has no DOS, so a log's name is never refused for its length or its letters: the run
// is given one fixed DOS name for the log and its ADIF file, and the ADIF file's first header
// line is given the log's own name in its place.

#include <string>
#include <vector>

#include "platform/web/memory_files.hpp"

namespace kc::web {

struct LogRun {
  std::string name;  // the log's file name without .LOG, as the file has it (UTF-8)
  std::string note;  // the note as typed (UTF-8), or empty for none
  bool adif3 = false;
};

struct RunResult {
  int status = 0;          // the exit status: 0, or the number of the failure reported
  bool adif_made = false;  // whether the ADIF file was created at all
  std::vector<char> adif;  // what the run wrote to it
  std::string transcript;  // what the run wrote to standard output
  int64_t contacts = 0;    // the contact lines in the ADIF file that are whole
};

// watcher: told of each read of the log.
RunResult ConvertLog(std::vector<char> log, const LogRun& run, ReadWatcher* watcher);

// The bytes of the first header line's name: the log's own name in the PC's characters, with
// what would end the line or begin a tag made harmless.
std::string HeaderName(std::string_view name);

}  // namespace kc::web
