#include "services/files/own_devices.hpp"

#include <array>

#include "services/errors/run_error.hpp"

namespace kc {
namespace {

enum class Outcome : uint8_t {
  kScreen,       // opens the screen as an output device
  kBadMode,      // 54: the device cannot be opened in this mode
  kComOptions,   // the text after ":" is the port's option list
  kLptOptions,   // after ":" only blanks or the binary-mode option
  kUnavailable,  // 68
};

struct OwnDeviceRule {
  Outcome random;
  Outcome output;
};

// Indexed by OwnDevice.
constexpr std::array<OwnDeviceRule, 9> kRules = {{
    {Outcome::kBadMode, Outcome::kBadMode},         // KYBD: input only
    {Outcome::kScreen, Outcome::kScreen},           // SCRN
    {Outcome::kBadMode, Outcome::kScreen},          // CONS: output only
    {Outcome::kComOptions, Outcome::kComOptions},   // COM1
    {Outcome::kComOptions, Outcome::kComOptions},   // COM2
    {Outcome::kLptOptions, Outcome::kLptOptions},   // LPT1
    {Outcome::kLptOptions, Outcome::kLptOptions},   // LPT2
    {Outcome::kLptOptions, Outcome::kLptOptions},   // LPT3
    {Outcome::kUnavailable, Outcome::kUnavailable}  // PIPE
}};

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool IsBinaryOption(std::string_view text) {
  if (text.size() != 3) return false;
  constexpr std::string_view kBin = "BIN";
  for (size_t i = 0; i < 3; ++i) {
    if ((text[i] & ~0x20) != kBin[i]) return false;
  }
  return true;
}

// Only the defaults are taken for a serial port: its option list is not read here.
bool ComOptionsValid(std::string_view options) {
  return TrimBlanks(options).empty();
}

bool LptOptionsValid(std::string_view options) {
  std::string_view option = TrimBlanks(options);
  return option.empty() || IsBinaryOption(option);
}

}  // namespace

void OpenOwnDevice(OwnDevice device, std::string_view name, OpenMode mode) {
  const OwnDeviceRule& rule = kRules[static_cast<size_t>(device)];
  std::string_view options = name.substr(5);
  switch (mode == OpenMode::kRandom ? rule.random : rule.output) {
    case Outcome::kScreen:
      return;
    case Outcome::kBadMode:
      Raise(err::kBadFileMode);
    // A port whose options are taken is still not there: this machine has none.
    case Outcome::kComOptions:
      if (!ComOptionsValid(options)) Raise(err::kBadFileName);
      Raise(err::kDeviceUnavailable);
    case Outcome::kLptOptions:
      if (!LptOptionsValid(options)) Raise(err::kBadFileName);
      Raise(err::kDeviceUnavailable);
    case Outcome::kUnavailable:
      Raise(err::kDeviceUnavailable);
  }
}

}  // namespace kc
