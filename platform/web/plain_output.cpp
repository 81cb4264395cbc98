#include "platform/plain_output.hpp"

#include <emscripten.h>

// Standard output and standard error reach the page's script, which keeps them with the run.
EM_JS(void, kc_web_plain_output, (int stream, const char* bytes, size_t count), {
  if (Module.onPlainOutput) Module.onPlainOutput(stream, HEAPU8.slice(bytes, bytes + count));
});

namespace kc {

void WriteToStdout(std::string_view bytes) {
  kc_web_plain_output(1, bytes.data(), bytes.size());
}

void WriteToStderr(std::string_view bytes) {
  kc_web_plain_output(2, bytes.data(), bytes.size());
}

}  // namespace kc
