#pragma once
// Opening one of the service layer's own devices ("KYBD:", "SCRN:", ...).

#include <string_view>

#include "services/files/file_names.hpp"
#include "services/service_types.hpp"

namespace kc {

// Returns when the device opens as the screen, an output device whatever mode was asked for;
// otherwise raises the device's failure.
void OpenOwnDevice(OwnDevice device, std::string_view name, OpenMode mode);

}  // namespace kc
