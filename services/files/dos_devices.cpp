/*
 * Recognises the names that denote character devices and answers reads, writes and information
 * queries for them. DosDeviceOf turns a name into a DosDevice by way of kDeviceNames, and the
 * other functions switch on that value. Nothing is remembered between calls, so the caller keeps
 * the device beside its handle. Only CON reaches the ConDevice; the rest are answered here.
 */
#include "services/files/dos_devices.hpp"

#include <array>
#include <string>

#include "platform/con_device.hpp"
#include "platform/dos_errors.hpp"
#include "platform/dos_names.hpp"

namespace kc {
namespace {

struct DeviceName {
  std::string_view name;
  DosDevice device;
};

constexpr std::array<DeviceName, 11> kDeviceNames = {{
    {"NUL", DosDevice::kNul},
    {"CON", DosDevice::kCon},
    {"PRN", DosDevice::kNotReady},
    {"AUX", DosDevice::kNotReady},
    {"LPT1", DosDevice::kNotReady},
    {"LPT2", DosDevice::kNotReady},
    {"LPT3", DosDevice::kNotReady},
    {"COM1", DosDevice::kNotReady},
    {"COM2", DosDevice::kNotReady},
    {"COM3", DosDevice::kNotReady},
    {"COM4", DosDevice::kNotReady},
}};

// "C:\LOGS\NUL.OLD.TXT" gives "NUL": the cut comes after the last separator, then at the first
// dot. A name that ends in a separator gives an empty part, which matches no entry.
std::string_view NamePart(std::string_view qualified) {
  size_t last = qualified.find_last_of("\\/:");
  if (last != std::string_view::npos) qualified.remove_prefix(last + 1);
  return qualified.substr(0, qualified.find('.'));
}

}  // namespace

std::optional<DosDevice> DosDeviceOf(std::string_view qualified) {
  std::string name;
  for (char c : NamePart(qualified)) name += DosUpper(c);
  for (const DeviceName& entry : kDeviceNames) {
    if (entry.name == name) return entry.device;
  }
  return std::nullopt;
}

uint16_t DeviceInfoOf(DosDevice device) {
  switch (device) {
    case DosDevice::kNul:
      return dos::kDevCharacter | dos::kDevNul;
    case DosDevice::kCon:
      return dos::kDevCharacter | dos::kDevConsoleIn | dos::kDevConsoleOut;
    case DosDevice::kNotReady:
      return dos::kDevCharacter;
  }
  return dos::kDevCharacter;
}

dos::Result ReadDosDevice(DosDevice device, ConDevice& con, std::span<char> into) {
  switch (device) {
    case DosDevice::kNul:
      return dos::Result::Ok(0);
    case DosDevice::kCon: {
      size_t done = 0;
      for (; done < into.size(); ++done) {
        int byte = con.ReadByte();
        // A negative value ends the read early without an error, so the count may be short, or 0
        // when no byte came at all.
        if (byte < 0) break;
        into[done] = static_cast<char>(byte);
      }
      return dos::Result::Ok(static_cast<int64_t>(done));
    }
    case DosDevice::kNotReady:
      break;
  }
  return dos::Result::Critical(dos::kNotReady, true);
}

dos::Result WriteDosDevice(DosDevice device, ConDevice& con, std::span<const char> bytes) {
  switch (device) {
    case DosDevice::kNul:
      return dos::Result::Ok(static_cast<int64_t>(bytes.size()));
    case DosDevice::kCon:
      con.Write(std::string_view(bytes.data(), bytes.size()));
      return dos::Result::Ok(static_cast<int64_t>(bytes.size()));
    case DosDevice::kNotReady:
      break;
  }
  return dos::Result::Critical(dos::kNotReady, true);
}

}  // namespace kc
