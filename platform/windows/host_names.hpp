#pragma once
// Where a qualified DOS name ("C:\LOGS\TEST.LOG") lies on Windows: drive C: is the start
// directory, and the name's code page 437 bytes are their Unicode characters in UTF-16.

#include <string>
#include <string_view>

#include "platform/dos_errors.hpp"

namespace kc {

// The DOS name's bytes spelled in UTF-16: bytes below 128 as they are, 128-255 as the
// characters code page 437 gives them.
std::wstring WideOfCp437(std::string_view bytes);

// The host path of a qualified name under `root` (the start directory, ending without a
// separator); value 0 or a DOS error, decided before any call of the host: 3 for another drive
// or a component that would leave the walk, 5 for a name Windows keeps for a device of its own.
dos::Result HostPathOf(const std::wstring& root, std::string_view qualified, std::wstring& path);

}  // namespace kc
