/*
 * Sends bytes unbuffered to standard output or error through one shared loop; a failed write drops
 * the rest unreported.
 */
#include "platform/plain_output.hpp"

#include <unistd.h>

#include <cerrno>

namespace kc {
namespace {

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    // A short write, say 3 of 10 bytes, leaves 7 for the next turn.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

PlainText HostPlainText() {
  return {"\n", "man kestconv"};
}

void WriteToStdout(std::string_view bytes) {
  WriteAll(STDOUT_FILENO, bytes);
}

void WriteToStderr(std::string_view bytes) {
  WriteAll(STDERR_FILENO, bytes);
}

}  // namespace kc
