#pragma once
// File names as DOS takes them: the service layer's own devices, and the qualified name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/files/disk.hpp"

namespace kc {

enum class OwnDevice : uint8_t { kKybd, kScrn, kCons, kCom1, kCom2, kLpt1, kLpt2, kLpt3, kPipe };

// The device a name denotes: its first four characters one of the service layer's own device
// names, in any case, and its fifth ":".
std::optional<OwnDevice> OwnDeviceOf(std::string_view name);

// The upper-cased full path of a disk file name; raises 64 or 68.
std::string QualifyName(std::string_view name, Disk& drives);

}  // namespace kc
