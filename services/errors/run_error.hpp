#pragma once
// How a failing service leaves the statement that called it: it never returns, it throws.

#include <cstdint>

namespace kc {

// Run-time error numbers the services raise.
namespace err {
inline constexpr uint16_t kIllegalFunctionCall = 5;
inline constexpr uint16_t kOverflow = 6;
inline constexpr uint16_t kOutOfMemory = 7;
inline constexpr uint16_t kDivisionByZero = 11;
inline constexpr uint16_t kTypeMismatch = 13;
inline constexpr uint16_t kOutOfStringSpace = 14;
inline constexpr uint16_t kDeviceTimeout = 24;
inline constexpr uint16_t kDeviceFault = 25;
inline constexpr uint16_t kOutOfPaper = 27;
inline constexpr uint16_t kFieldOverflow = 50;
inline constexpr uint16_t kBadFileNameOrNumber = 52;
inline constexpr uint16_t kFileNotFound = 53;
inline constexpr uint16_t kBadFileMode = 54;
inline constexpr uint16_t kFileAlreadyOpen = 55;
inline constexpr uint16_t kDeviceIoError = 57;
inline constexpr uint16_t kDiskFull = 61;
inline constexpr uint16_t kInputPastEnd = 62;
inline constexpr uint16_t kBadRecordNumber = 63;
inline constexpr uint16_t kBadFileName = 64;
inline constexpr uint16_t kTooManyFiles = 67;
inline constexpr uint16_t kDeviceUnavailable = 68;
inline constexpr uint16_t kPermissionDenied = 70;
inline constexpr uint16_t kDiskNotReady = 71;
inline constexpr uint16_t kDiskMediaError = 72;
inline constexpr uint16_t kPathFileAccessError = 75;
inline constexpr uint16_t kPathNotFound = 76;

inline constexpr uint16_t kInterruption = 0x800D;
inline constexpr uint16_t kStartupOutOfMemory = 0x9802;
}  // namespace err

// A run-time error: the run ends with its failure report, unless line input is taking a typed
// answer apart.
struct RunError {
  uint16_t number;
};

// Ctrl+C while an answer is typed.
struct Interruption {};

// A terminating signal, acted on at a safe point.
struct SignalEnd {
  int signal;
};

// The conversion's normal end.
struct NormalEnd {};

[[noreturn]] inline void Raise(uint16_t number) {
  throw RunError{number};
}

}  // namespace kc
