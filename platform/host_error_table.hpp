#pragma once
// The host's calls on files, and the table by which each host turns the error of one into a DOS
// answer: an error code can mean one thing when reaching a file and another when writing it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/dos_errors.hpp"

namespace kc {

enum class HostCall : uint8_t {
  kDirectory,  // reaching a directory of the path
  kOpen,
  kCreate,
  kLock,  // the advisory lock taken at opening
  kRead,
  kWrite,
  kSeek,
  kCommit,  // putting written data on the disk, at closing
  kClose,
};

// Calls as a set, one bit a call.
using HostCalls = uint16_t;

constexpr HostCalls Bit(HostCall call) {
  return static_cast<HostCalls>(1u << static_cast<int>(call));
}

constexpr HostCalls kAnyCall = 0xFFFF;

template <typename Code>
struct HostErrorRow {
  Code error;
  HostCalls calls;
  dos::Result answer;
};

// The first row that matches both the error and the call decides. Whatever else the host
// refuses, DOS would have refused as access denied.
template <typename Code, size_t kSize>
dos::Result AnswerFor(const std::array<HostErrorRow<Code>, kSize>& rows, HostCall call,
                      Code error) {
  for (const HostErrorRow<Code>& row : rows) {
    if (row.error == error && (row.calls & Bit(call)) != 0) return row.answer;
  }
  return dos::Result::Error(dos::kAccessDenied);
}

}  // namespace kc
