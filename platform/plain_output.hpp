#pragma once
// Writes straight to a standard descriptor, before the run has set up its handles: the answers
// to the command line, which must touch nothing else.

#include <string_view>

namespace kc {

void WriteToStdout(std::string_view bytes);
void WriteToStderr(std::string_view bytes);

}  // namespace kc
