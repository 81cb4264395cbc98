#pragma once
// DOS's own character devices, which a name denotes by its name part in any directory and with
// any extension: NUL.LOG is the NUL device.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/dos_errors.hpp"

namespace kc {

class ConDevice;

enum class DosDevice : uint8_t {
  kNul,       // reads end at once, writes are dropped
  kCon,       // the keyboard and the console screen
  kNotReady,  // PRN, LPT1-3, AUX, COM1-4: no such device here, never ready
};

// The device the last component of a qualified name denotes, if any.
std::optional<DosDevice> DosDeviceOf(std::string_view qualified);

// The device information word DOS reports for it.
uint16_t DeviceInfoOf(DosDevice device);

// A read or a write of the device; value is the count. CON is `con`.
dos::Result ReadDosDevice(DosDevice device, ConDevice& con, std::span<char> into);
dos::Result WriteDosDevice(DosDevice device, ConDevice& con, std::span<const char> bytes);

}  // namespace kc
