#pragma once
// Standard output's buffer, for the hosts' standard handles: what fits in the room left waits
// there (a progress line per record comes this way); a flush, or a write too large to wait,
// goes through the host's own write.

#include <cstddef>
#include <string_view>

#include "platform/std_handles.hpp"

namespace kc {

class BufferedStdHandles : public StdHandles {
 public:
  void WriteOutput(std::string_view bytes) override;
  void FlushOutput() override;

 protected:
  // Every byte to standard output, or what the host takes of them: what cannot be written is
  // lost, as on DOS. A host's destructor flushes what waits, as this class cannot call it then.
  virtual void WriteThrough(std::string_view bytes) = 0;

 private:
  static constexpr size_t kBufferSize = 64 * 1024;
  char buffer_[kBufferSize];
  size_t used_ = 0;
};

}  // namespace kc
