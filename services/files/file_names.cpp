/*
 * Turns a typed name into either one of the service layer's devices or one full path. OwnDeviceOf
 * looks only at the first five characters; QualifyName settles the drive, starts from the root or
 * the drive's current directory, and folds the typed components into that path one by one. Disk is
 * asked only for the current drive and directory, so a returned path says nothing about whether
 * the file exists.
 */
#include "services/files/file_names.hpp"

#include <array>
#include <vector>

#include "services/errors/run_error.hpp"

namespace kc {
namespace {

// The order must match OwnDevice, because OwnDeviceOf casts the index found here straight to the
// enum.
constexpr std::array<std::string_view, 9> kOwnDeviceNames = {"KYBD", "SCRN", "CONS", "COM1", "COM2",
                                                             "LPT1", "LPT2", "LPT3", "PIPE"};

constexpr size_t kMaxQualified = 128;
constexpr size_t kMaxNamePart = 8;
constexpr size_t kMaxExtension = 3;

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool IsRefused(char c) {
  constexpr std::string_view kRefused = "\"+,:;<=>[]|";
  // Without the cast, bytes from 128 up would be negative where char is signed and would be
  // refused as control characters.
  return static_cast<unsigned char>(c) < 32 || kRefused.find(c) != std::string_view::npos;
}

// One path component after the drive and the root, with the separator typed after it.
struct Component {
  std::string text;
  char separator = 0;  // 0 for the last component
};

// A component as DOS keeps it: upper case, 8.3, at most one dot.
std::string ShapeComponent(std::string_view typed, bool last) {
  if (!typed.empty() && typed[0] == '.') Raise(err::kBadFileName);
  std::string out;
  size_t name_length = 0;
  bool in_extension = false;
  size_t extension_length = 0;
  for (char typed_char : typed) {
    char c = Upper(typed_char);
    if (IsRefused(c) || (last && (c == '*' || c == '?'))) Raise(err::kBadFileName);
    if (c == '.') {
      if (in_extension) Raise(err::kBadFileName);
      in_extension = true;
      out += c;
      continue;
    }
    // A ninth name character opens the extension by itself: "report2024" becomes "REPORT20.24". A
    // dot typed after that counts as a second one, so "report2024.txt" raises.
    if (!in_extension && name_length == kMaxNamePart) {
      in_extension = true;
      out += '.';
    }
    if (!in_extension) {
      ++name_length;
      // Extension characters after the third are dropped without an error: "a.text" becomes
      // "A.TEX".
      out += c;
    } else if (extension_length < kMaxExtension) {
      ++extension_length;
      out += c;
    }
  }
  return out;
}

std::vector<Component> SplitComponents(std::string_view path) {
  std::vector<Component> parts;
  Component current;
  for (char c : path) {
    if (IsSeparator(c)) {
      current.separator = c;
      parts.push_back(std::move(current));
      current = {};
    } else {
      current.text += c;
    }
  }
  // The text after the last separator is kept even when empty, so a trailing separator survives
  // into the joined path.
  parts.push_back(std::move(current));
  return parts;
}

// "." dropped, ".." dropping the component before it, every other component shaped.
void AddComponent(std::vector<Component>& path, const Component& typed, bool last) {
  if (typed.text == ".") return;
  if (typed.text == "..") {
    // A ".." with nothing left to drop would climb above the root.
    if (path.empty()) Raise(err::kBadFileName);
    path.pop_back();
    return;
  }
  path.push_back({ShapeComponent(typed.text, last), typed.separator});
}

}  // namespace

std::optional<OwnDevice> OwnDeviceOf(std::string_view name) {
  if (name.size() < 5 || name[4] != ':') return std::nullopt;
  std::string head;
  for (char c : name.substr(0, 4)) head += Upper(c);
  for (size_t i = 0; i < kOwnDeviceNames.size(); ++i) {
    if (head == kOwnDeviceNames[i]) return static_cast<OwnDevice>(i);
  }
  return std::nullopt;
}

std::string QualifyName(std::string_view name, Disk& drives) {
  char drive_letter = static_cast<char>('A' + drives.CurrentDrive());
  if (name.size() >= 2 && name[1] == ':') {
    drive_letter = Upper(name[0]);
    name.remove_prefix(2);
  }
  std::string out{drive_letter, ':'};
  std::vector<Component> path;
  if (!name.empty() && IsSeparator(name[0])) {
    out += name[0];
    name.remove_prefix(1);
  } else {
    auto drive = static_cast<uint8_t>(drive_letter - 'A');
    std::optional<std::string> directory = drives.CurrentDirectory(drive);
    if (!directory) Raise(err::kDeviceUnavailable);
    out += '\\';
    if (!directory->empty()) {
      // Split up so that a typed ".." can drop them: with "WORK\LOGS" current on C, "..\a.txt"
      // gives "C:\WORK\A.TXT".
      for (Component& part : SplitComponents(*directory)) path.push_back({part.text, '\\'});
    }
  }
  std::vector<Component> typed = SplitComponents(name);
  for (size_t i = 0; i < typed.size(); ++i) AddComponent(path, typed[i], i + 1 == typed.size());
  for (const Component& part : path) {
    out += part.text;
    if (part.separator != 0) out += part.separator;
  }
  // The drive and root count too: 128 characters pass, 129 raise.
  if (out.size() > kMaxQualified) Raise(err::kBadFileName);
  return out;
}

}  // namespace kc
