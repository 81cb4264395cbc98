#include "platform/windows/host_names.hpp"

#include <algorithm>
#include <array>

#include "platform/code_page.hpp"
#include "platform/dos_names.hpp"

namespace kc {
namespace {

// Names that Windows reads as its own devices in any directory. DOS's devices never get here;
// these are the ones DOS did not have (COM5, LPT9, CONIN$...), which no file can be made under.
bool WindowsDevice(std::string_view component) {
  static constexpr std::array<std::string_view, 6> kPlain = {"CON", "PRN",    "AUX",
                                                             "NUL", "CONIN$", "CONOUT$"};
  std::string base;
  for (char c : component.substr(0, component.find('.'))) base += DosUpper(c);
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (std::string_view name : kPlain) {
    if (base == name) return true;
  }
  if (base.size() != 4 || (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0)) {
    return false;
  }
  // The digits, and the superscript 2 that code page 437 has (Windows takes ¹²³ too).
  const char last = base[3];
  return (last >= '0' && last <= '9') || static_cast<unsigned char>(last) == 0xFD;
}

}  // namespace

std::wstring WideOfCp437(std::string_view bytes) {
  std::wstring wide;
  wide.reserve(bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    wide += byte < 128 ? static_cast<wchar_t>(byte) : static_cast<wchar_t>(UnicodeOfCp437(byte));
  }
  return wide;
}

dos::Result HostPathOf(const std::wstring& root, std::string_view qualified, std::wstring& path) {
  if (root.empty() || !OnDriveC(qualified)) return dos::Result::Error(dos::kPathNotFound);
  std::string_view rest = qualified.substr(3);
  path = root;
  for (;;) {
    const size_t end = std::min(rest.find_first_of("\\/"), rest.size());
    const std::string_view component = rest.substr(0, end);
    const bool last = end == rest.size();
    if (UnusableComponent(component)) {
      return dos::Result::Error(dos::kPathNotFound);
    }
    if (WindowsDevice(component)) {
      return dos::Result::Error(last ? dos::kAccessDenied : dos::kPathNotFound);
    }
    path += L'\\';
    path += WideOfCp437(component);
    if (last) return dos::Result::Ok();
    rest.remove_prefix(end + 1);
  }
}

}  // namespace kc
