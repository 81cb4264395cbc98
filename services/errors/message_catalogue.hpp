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

// The catalogue as it is stored: "<<FMSG>>", then records of a number (low byte first) and a
// zero-ended text, closed by the number 0xFFFF.
std::string_view CatalogueBytes();

// The message a failure shows: for a run-time error n below 256 the text of 0x1000 + n, for a
// larger number its own text, and "Errore non visualizzabile" where the catalogue has none.
std::string_view FailureMessage(uint16_t number);

}  // namespace kc
