/*
 * Gathers small writes and passes them on in the order they came.
 */
#include "platform/buffered_std_handles.hpp"

#include <cstring>

namespace kc {

void BufferedStdHandles::WriteOutput(std::string_view bytes) {
  if (bytes.size() >= kBufferSize - used_) {
    // Waiting bytes go first, so a large write cannot overtake them.
    FlushOutput();
    if (bytes.size() >= kBufferSize) return WriteThrough(bytes);
  }
  std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void BufferedStdHandles::FlushOutput() {
  WriteThrough(std::string_view(buffer_, used_));
  used_ = 0;
}

}  // namespace kc
