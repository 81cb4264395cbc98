#pragma once
// What the file layer keeps for one open file number.

#include <cstdint>
#include <string>
#include <vector>

#include "services/service_types.hpp"

namespace kc {

struct OpenFileState {
  OpenMode mode = OpenMode::kOutput;
  bool screen = false;  // the "SCRN:" device: print items go to the console
  int handle = -1;
  std::string qualified;
  bool char_device = false;
  bool console_output = false;  // the console output device may take one byte fewer
  // The record buffer (random) or the output buffer (output); its size is the record length.
  std::vector<char> buffer;
  size_t fill = 0;
  bool pending_truncation = false;
  std::vector<MappedText*> mapped;

  bool disk_output() const { return mode == OpenMode::kOutput && !screen && !char_device; }
  bool full() const { return fill == buffer.size(); }
};

}  // namespace kc
