#include "platform/buffered_std_handles.hpp"

#include <cstring>

#include "util/short_bytes.hpp"

namespace kc {

void BufferedStdHandles::WriteOutput(std::string_view bytes) {
  if (bytes.size() >= kBufferSize - used_) {
    FlushOutput();
    if (bytes.size() >= kBufferSize) return WriteThrough(bytes);
  }
  // The items of a progress line are short: copied without a call.
  if (bytes.size() <= kShortCopyMost) {
    CopyShort(buffer_ + used_, bytes.data(), bytes.size());
  } else {
    std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
  }
  used_ += bytes.size();
}

// The line end with one check of the room.
void BufferedStdHandles::WriteOutputLine(std::string_view bytes) {
  if (bytes.size() + 2 >= kBufferSize - used_ || bytes.size() > kShortCopyMost) {
    WriteOutput(bytes);
    return WriteOutput("\r\n");
  }
  CopyShort(buffer_ + used_, bytes.data(), bytes.size());
  std::memcpy(buffer_ + used_ + bytes.size(), "\r\n", 2);
  used_ += bytes.size() + 2;
}

void BufferedStdHandles::FlushOutput() {
  WriteThrough(std::string_view(buffer_, used_));
  used_ = 0;
}

}  // namespace kc
