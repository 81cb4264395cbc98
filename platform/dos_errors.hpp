#pragma once
// The DOS answers the platform layer gives. Every host errno is turned into one of these in
// exactly one place (platform/posix/host_errors.cpp on Linux); everything above this layer
// speaks DOS only.

#include <cstdint>

namespace kc::dos {

// Error codes of the DOS function calls.
inline constexpr uint8_t kFileNotFound = 2;
inline constexpr uint8_t kPathNotFound = 3;
inline constexpr uint8_t kTooManyOpenFiles = 4;
inline constexpr uint8_t kAccessDenied = 5;
inline constexpr uint8_t kInvalidHandle = 6;
inline constexpr uint8_t kInsufficientDiskSpace = 39;  // DOS 4 and later

// DOS 3 extended errors that the run-time library looks at.
inline constexpr uint8_t kSharingViolation = 32;
inline constexpr uint8_t kLockViolation = 33;
inline constexpr uint8_t kCannotMakeEntry = 82;

// Critical error codes (interrupt 24h).
inline constexpr uint8_t kWriteProtected = 0;
inline constexpr uint8_t kUnknownUnit = 1;
inline constexpr uint8_t kNotReady = 2;
inline constexpr uint8_t kUnknownMedia = 7;
inline constexpr uint8_t kOutOfPaper = 9;
inline constexpr uint8_t kWriteFault = 10;
inline constexpr uint8_t kReadFault = 11;
inline constexpr uint8_t kGeneralFailure = 12;

// Device information word (function 44h, subfunction 00h).
inline constexpr uint16_t kDevConsoleIn = 0x01;
inline constexpr uint16_t kDevConsoleOut = 0x02;
inline constexpr uint16_t kDevNul = 0x04;
inline constexpr uint16_t kDevBinary = 0x20;
inline constexpr uint16_t kDevCharacter = 0x80;

// What one DOS call answered.
struct Result {
  enum class Kind : uint8_t { kOk, kError, kCritical };
  Kind kind = Kind::kOk;
  uint8_t code = 0;      // DOS error code (kError) or critical error code (kCritical)
  uint8_t extended = 0;  // DOS 3 extended error, 0 when there is none
  bool device = false;   // a critical error on a character device (attribute bit 7 set)
  int64_t value = 0;     // handle, byte count, file position or device information

  bool ok() const { return kind == Kind::kOk; }
  static Result Ok(int64_t v = 0) { return {Kind::kOk, 0, 0, false, v}; }
  static Result Error(uint8_t code, uint8_t extended = 0) {
    return {Kind::kError, code, extended, false, 0};
  }
  static Result Critical(uint8_t code, bool device = false) {
    return {Kind::kCritical, code, 0, device, 0};
  }
};

}  // namespace kc::dos
