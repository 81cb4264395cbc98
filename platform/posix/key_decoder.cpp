#include "platform/posix/key_decoder.hpp"

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "platform/code_page.hpp"
#include "platform/pc_keys.hpp"

namespace kc {
namespace {

constexpr uint8_t kEsc = 27;
constexpr Key kEscKey{kEsc, 0x01};
constexpr Key kBackspaceKey{8, 0x0E};
// Longest sequence taken as one; anything longer is dropped as noise.
constexpr size_t kMaxSequence = 32;

enum Modifier : int { kShift = 1, kAlt = 2, kCtrl = 4 };

// One entry of a sequence table: the final byte (or the number before "~"), the make code of the
// key it names and the modifiers it implies.
struct Binding {
  int code;
  uint8_t make;
  int mods;
};

// CSI [1;m] X: xterm, tmux; rxvt's Shift+arrows as lower-case finals.
constexpr Binding kCsiFinals[] = {
    {'A', pc_key::kUp, 0},        {'B', pc_key::kDown, 0},       {'C', pc_key::kRight, 0},
    {'D', pc_key::kLeft, 0},      {'H', pc_key::kHome, 0},       {'F', pc_key::kEnd, 0},
    {'P', pc_key::kF1, 0},        {'Q', pc_key::kF2, 0},         {'R', pc_key::kF3, 0},
    {'S', pc_key::kF4, 0},        {'Z', pc_key::kTab, kShift},   {'a', pc_key::kUp, kShift},
    {'b', pc_key::kDown, kShift}, {'c', pc_key::kRight, kShift}, {'d', pc_key::kLeft, kShift},
};

// CSI n[;m] ~ (and rxvt's $ ^ @ finals): xterm, tmux, rxvt, the Linux console. rxvt sends
// Shift+F3 to Shift+F10 as the numbers of F13 to F20.
constexpr Binding kCsiNumbers[] = {
    {1, pc_key::kHome, 0},      {2, pc_key::kInsert, 0},   {3, pc_key::kDelete, 0},
    {4, pc_key::kEnd, 0},       {5, pc_key::kPageUp, 0},   {6, pc_key::kPageDown, 0},
    {7, pc_key::kHome, 0},      {8, pc_key::kEnd, 0},      {11, pc_key::kF1, 0},
    {12, pc_key::kF2, 0},       {13, pc_key::kF3, 0},      {14, pc_key::kF4, 0},
    {15, pc_key::kF5, 0},       {17, pc_key::kF6, 0},      {18, pc_key::kF7, 0},
    {19, pc_key::kF8, 0},       {20, pc_key::kF9, 0},      {21, pc_key::kF10, 0},
    {23, pc_key::kF11, 0},      {24, pc_key::kF12, 0},     {25, pc_key::kF3, kShift},
    {26, pc_key::kF4, kShift},  {28, pc_key::kF5, kShift}, {29, pc_key::kF6, kShift},
    {31, pc_key::kF7, kShift},  {32, pc_key::kF8, kShift}, {33, pc_key::kF9, kShift},
    {34, pc_key::kF10, kShift},
};

// rxvt's modifier finals after the number; "~" carries none.
struct FinalMods {
  char final;
  int mods;
};
constexpr FinalMods kNumberFinals[] = {
    {'~', 0}, {'$', kShift}, {'^', kCtrl}, {'@', kCtrl | kShift}};

// SS3 [m] X: cursor-key mode, F1-F4; rxvt's Ctrl+arrows as lower-case finals.
constexpr Binding kSs3Finals[] = {
    {'A', pc_key::kUp, 0},        {'B', pc_key::kDown, 0},     {'C', pc_key::kRight, 0},
    {'D', pc_key::kLeft, 0},      {'H', pc_key::kHome, 0},     {'F', pc_key::kEnd, 0},
    {'P', pc_key::kF1, 0},        {'Q', pc_key::kF2, 0},       {'R', pc_key::kF3, 0},
    {'S', pc_key::kF4, 0},        {'a', pc_key::kUp, kCtrl},   {'b', pc_key::kDown, kCtrl},
    {'c', pc_key::kRight, kCtrl}, {'d', pc_key::kLeft, kCtrl},
};

// CSI [ X: the Linux console's F1-F5.
constexpr Binding kLinuxFinals[] = {
    {'A', pc_key::kF1, 0}, {'B', pc_key::kF2, 0}, {'C', pc_key::kF3, 0},
    {'D', pc_key::kF4, 0}, {'E', pc_key::kF5, 0},
};

std::optional<Key> Lookup(std::span<const Binding> table, int code, int mods) {
  for (const Binding& b : table) {
    if (b.code == code) {
      const int all = b.mods | mods;
      const Modifiers held{(all & kShift) != 0, (all & kCtrl) != 0, (all & kAlt) != 0};
      return KeyWith(*FindKeyCodes(b.make), held, true);
    }
  }
  return std::nullopt;
}

// The scan code of the key that types each printable ASCII character (US layout), from 0x20.
constexpr std::array<uint8_t, 95> kAsciiScan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

// Bytes 0-31 as the PC keys that give them: Ctrl with a letter, Backspace, Tab, Enter, Esc.
constexpr std::array<Key, 32> kControlKeys = {{
    {0x00, 0x03},  // Ctrl+2 (Ctrl+Space on terminals)
    {0x01, 0x1E}, {0x02, 0x30}, {0x03, 0x2E}, {0x04, 0x20}, {0x05, 0x12},
    {0x06, 0x21}, {0x07, 0x22}, {0x08, 0x0E},                // Backspace
    {0x09, 0x0F},                                            // Tab
    {0x0A, 0x24}, {0x0B, 0x25}, {0x0C, 0x26}, {0x0D, 0x1C},  // Enter
    {0x0E, 0x31}, {0x0F, 0x18}, {0x10, 0x19}, {0x11, 0x10}, {0x12, 0x13},
    {0x13, 0x1F}, {0x14, 0x14}, {0x15, 0x16}, {0x16, 0x2F}, {0x17, 0x11},
    {0x18, 0x2D}, {0x19, 0x15}, {0x1A, 0x2C}, {0x1B, 0x01},  // Esc
    {0x1C, 0x2B}, {0x1D, 0x1B}, {0x1E, 0x07}, {0x1F, 0x0C},
}};

Key PlainKey(uint8_t b, uint8_t erase_char) {
  if (b == 127 || (b == erase_char && erase_char != 0)) return kBackspaceKey;
  if (b < 32) return kControlKeys[b];
  return {b, kAsciiScan[b - 32]};
}

// Alt with the key that sends `b`, for the Esc prefix; nothing when that is no Alt key. Of the
// control keys only Backspace, Tab and Enter have an Alt code.
std::optional<Key> AltKey(uint8_t b, uint8_t erase_char) {
  if (b > 127) return std::nullopt;
  const Key typed = PlainKey(b, erase_char);
  if (typed.ch < 32 && typed.ch != 8 && typed.ch != 9 && typed.ch != 13) return std::nullopt;
  return AltCharacterKey(typed.scan, typed.ch);
}

struct Match {
  bool complete;
  size_t length;
  std::optional<Key> key;  // nothing: a sequence that stands for no key
};
constexpr Match kIncomplete{false, 0, std::nullopt};

uint8_t At(std::string_view s, size_t i) {
  return static_cast<uint8_t>(s[i]);
}

bool IsFinal(uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}

// The numbers of a parameter string "1;5"; an empty field is 0.
std::array<int, 2> Numbers(std::string_view params) {
  std::array<int, 2> n{0, 0};
  size_t field = 0;
  for (char c : params) {
    if (c == ';') {
      if (++field == n.size()) break;
    } else if (n[field] < 10000) {
      n[field] = n[field] * 10 + (c - '0');
    }
  }
  return n;
}

int ModsOf(int m) {
  return m >= 2 ? (m - 1) & (kShift | kAlt | kCtrl) : 0;
}

std::optional<Key> CsiKey(std::string_view params, uint8_t final) {
  for (char c : params) {
    if (!(c == ';' || (c >= '0' && c <= '9'))) return std::nullopt;  // private replies
  }
  std::array<int, 2> n = Numbers(params);
  for (const FinalMods& f : kNumberFinals) {
    if (f.final == final) {
      if (params.empty()) return std::nullopt;
      return Lookup(kCsiNumbers, n[0], f.mods | ModsOf(n[1]));
    }
  }
  return Lookup(kCsiFinals, final, ModsOf(n[1]));
}

// Parameter bytes from `from`, then a final byte.
struct Span {
  size_t end;  // index of the final byte, or of the stray byte
  bool complete;
  bool broken;
};

// A run of parameter bytes that reaches kMaxSequence stops there, however many bytes have
// arrived, so that a sequence split over several reads is cut at the same byte.
Span ScanSequence(std::string_view s, size_t from) {
  size_t i = from;
  while (i < s.size() && i <= kMaxSequence && At(s, i) >= 0x30 && At(s, i) <= 0x3F) ++i;
  if (i == s.size() || i > kMaxSequence) return {i, false, false};
  // rxvt ends a modified key with "$", which is no final byte elsewhere.
  bool final = IsFinal(At(s, i)) || At(s, i) == '$';
  return {i, final, !final};
}

Match DecodeCsi(std::string_view s, bool force) {
  if (s.size() == 2) return force ? Match{true, 2, AltKey('[', 0)} : kIncomplete;
  if (At(s, 2) == '[') {
    if (s.size() == 3) return force ? Match{true, 3, std::nullopt} : kIncomplete;
    if (!IsFinal(At(s, 3))) return {true, 3, std::nullopt};
    return {true, 4, Lookup(kLinuxFinals, At(s, 3), 0)};
  }
  Span span = ScanSequence(s, 2);
  if (span.broken) return {true, span.end, std::nullopt};
  if (!span.complete) {
    return force || span.end > kMaxSequence ? Match{true, span.end, std::nullopt} : kIncomplete;
  }
  return {true, span.end + 1, CsiKey(s.substr(2, span.end - 2), At(s, span.end))};
}

Match DecodeSs3(std::string_view s, bool force) {
  if (s.size() == 2) return force ? Match{true, 2, AltKey('O', 0)} : kIncomplete;
  Span span = ScanSequence(s, 2);
  if (span.broken || (span.complete && At(s, span.end) == '$')) {
    return {true, span.end, std::nullopt};
  }
  if (!span.complete) {
    return force || span.end > kMaxSequence ? Match{true, span.end, std::nullopt} : kIncomplete;
  }
  std::string_view params = s.substr(2, span.end - 2);
  size_t last = params.rfind(';');
  std::array<int, 2> n = Numbers(last == std::string_view::npos ? params : params.substr(last + 1));
  return {true, span.end + 1, Lookup(kSs3Finals, At(s, span.end), ModsOf(n[0]))};
}

Match DecodeEscape(std::string_view s, uint8_t erase_char, bool force) {
  if (s.size() == 1) return force ? Match{true, 1, kEscKey} : kIncomplete;
  uint8_t next = At(s, 1);
  if (next == '[') return DecodeCsi(s, force);
  if (next == 'O') return DecodeSs3(s, force);
  if (std::optional<Key> alt = AltKey(next, erase_char)) return {true, 2, alt};
  return {true, 1, kEscKey};
}

Match DecodeUtf8(std::string_view s, bool force) {
  uint8_t lead = At(s, 0);
  size_t follow = lead >= 0xC2 && lead <= 0xDF   ? 1
                  : lead >= 0xE0 && lead <= 0xEF ? 2
                  : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                 : 0;
  if (follow == 0) return {true, 1, kBellKey};
  constexpr char32_t kLeadMask[] = {0, 0x1F, 0x0F, 0x07};
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  char32_t cp = lead & kLeadMask[follow];
  for (size_t k = 1; k <= follow; ++k) {
    if (k == s.size()) return force ? Match{true, k, kBellKey} : kIncomplete;
    if ((At(s, k) & 0xC0) != 0x80) return {true, k, kBellKey};
    cp = (cp << 6) | (At(s, k) & 0x3F);
  }
  if (cp < kSmallest[follow] || cp > 0x10FFFF) return {true, follow + 1, kBellKey};
  std::optional<uint8_t> byte = Cp437FromUnicode(cp);
  if (!byte) return {true, follow + 1, kBellKey};
  return {true, follow + 1, Key{*byte, 0}};
}

Match DecodeOne(std::string_view s, uint8_t erase_char, bool force) {
  uint8_t b = At(s, 0);
  if (b == kEsc) return DecodeEscape(s, erase_char, force);
  if (b >= 0x80) return DecodeUtf8(s, force);
  return {true, 1, PlainKey(b, erase_char)};
}

}  // namespace

void KeyDecoder::Decode(bool force) {
  while (!bytes_.empty()) {
    Match m = DecodeOne(bytes_, erase_char_, force);
    if (!m.complete) return;
    if (m.key) keys_.push_back(*m.key);
    bytes_.erase(0, m.length);
  }
}

KeyDecoder::Status KeyDecoder::Next(Key& key) {
  Decode(false);
  if (!keys_.empty()) {
    key = keys_.front();
    keys_.pop_front();
    return Status::kKey;
  }
  return bytes_.empty() ? Status::kEmpty : Status::kNeedMore;
}

void KeyDecoder::Flush() {
  Decode(true);
}

void KeyDecoder::Clear() {
  bytes_.clear();
  keys_.clear();
}

}  // namespace kc
