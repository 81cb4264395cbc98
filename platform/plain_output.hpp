#pragma once
// Writes straight to a standard descriptor, before the run has set up its handles: the answers
// to the command line, which must touch nothing else.

#include <string_view>

namespace kc {

// How this host writes such text: its line end, and where its help points for the manual.
struct PlainText {
  std::string_view line_end;
  std::string_view manual;
};
PlainText HostPlainText();

void WriteToStdout(std::string_view bytes);
void WriteToStderr(std::string_view bytes);

}  // namespace kc
