#pragma once
// What the tests of whole runs see differently when the program is the Windows build run under
// Wine (a tree configured with KC_WINDOWS_PROGRAM) instead of the Linux build.

#include <signal.h>

namespace kc::test {

#ifdef KC_UNDER_WINE
inline constexpr bool kUnderWine = true;
#else
inline constexpr bool kUnderWine = false;
#endif

// The answers to the command line end their lines as the host's text does, and the help names
// the host's manual: a manual page on Linux, the HTML page in the zip on Windows.
inline constexpr const char* kPlainLineEnd = kUnderWine ? "\r\n" : "\n";
inline constexpr const char* kManualPointer =
    kUnderWine ? "The manual: kestconv.html, beside kestconv.exe" : "The manual: man kestconv";

// A run ended by the break at a prompt: on Linux by SIGINT; on Windows with the exit code
// STATUS_CONTROL_C_EXIT (0xC000013A), of which a Linux parent of Wine sees the low byte.
inline constexpr int kInterruptedExitCode = kUnderWine ? 0x3A : -1;
inline constexpr int kInterruptedSignal = kUnderWine ? 0 : SIGINT;
// What a shell's $? and tmux's pane status say of that end.
inline constexpr int kInterruptedShellStatus = kUnderWine ? 0x3A : 128 + SIGINT;
inline constexpr int kInterruptedPaneStatus = kUnderWine ? 0x3A : 0;

// In a tmux pane under Wine the program has its console to itself, as after a double click on
// Windows, so a normal end waits for a key as well: a blank row, then the key prompt.
inline constexpr bool kEndWaitsForAKey = kUnderWine;
// Where what follows a conversion ending at the console (a shell's line) comes: right after the
// progress line, or after the key prompt.
inline constexpr int kRowAfterTheEnd = kEndWaitsForAKey ? 15 : 13;

}  // namespace kc::test
