#pragma once
// The run-time error for a DOS call that refused a read, a write, a close or a move.

#include "platform/dos_errors.hpp"

namespace kc {

// A refused read, write or close: critical errors through their table, 57 on a character
// device, 70 for a sharing or lock violation, 75 otherwise.
[[noreturn]] void RaiseRefusal(const dos::Result& answer, bool char_device);

// A refused commit at closing: no room left is a full disk (61), as a write carried out in part;
// anything else as a refused close.
[[noreturn]] void RaiseCommitRefusal(const dos::Result& answer);

// A refused move of the file pointer: critical errors through their table, otherwise 63.
[[noreturn]] void RaiseMoveRefusal(const dos::Result& answer);

// A critical answer raised through its table; any other answer returns.
void RaiseIfCritical(const dos::Result& answer);

// The answer is the DOS error `code` (not a critical error, not success).
inline bool IsError(const dos::Result& answer, uint8_t code) {
  return answer.kind == dos::Result::Kind::kError && answer.code == code;
}

// The refusal was a sharing or lock violation.
bool SharingViolation(const dos::Result& answer);

}  // namespace kc
