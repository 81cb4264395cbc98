#pragma once
// The numbered texts of every message the services show, in code page 437.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kc {

namespace msg {
inline constexpr uint16_t kRunErrorBase = 0x1000;
inline constexpr uint16_t kNoText = 0x10FF;
inline constexpr uint16_t kStartAgain = 0x8000;
inline constexpr uint16_t kPressKey = 0x8007;
inline constexpr uint16_t kIn = 0x8008;
inline constexpr uint16_t kModule = 0x800B;
inline constexpr uint16_t kAtAddress = 0x800C;
inline constexpr uint16_t kInterruption = 0x800D;
inline constexpr uint16_t kFatalHeading = 0x9AFF;
}  // namespace msg

std::optional<std::string_view> MessageText(uint16_t number);

}  // namespace kc
