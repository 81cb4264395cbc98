#include "platform/windows/wine_console_writes.hpp"

#include <charconv>

namespace kc {
namespace {

constexpr char kEsc = '\x1b';

bool Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters as Wine counts them: one for each UTF-8 character (the glyphs are all in the basic
// plane); the controls Wine acts on itself take no cell.
int Units(std::string_view text) {
  int units = 0;
  for (char c : text) {
    if (!Continuation(c) && static_cast<unsigned char>(c) >= 0x20) ++units;
  }
  return units;
}

// The length of the escape sequence at the start of `bytes`: CSI with its parameters,
// intermediates and final byte, or Esc and one byte.
size_t SequenceLength(std::string_view bytes) {
  if (bytes.size() < 2) return bytes.size();
  if (bytes[1] != '[') return 2;
  size_t i = 2;
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x20 &&
         static_cast<unsigned char>(bytes[i]) < 0x40) {
    ++i;
  }
  return i < bytes.size() ? i + 1 : i;
}

std::string PositionOf(int row, int col) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

}  // namespace

void WineConsoleWrites::TrackSequence(std::string_view sequence) {
  if (sequence.size() < 3 || sequence[1] != '[' || sequence.back() != 'H') return;
  const std::string_view params = sequence.substr(2, sequence.size() - 3);
  const size_t semicolon = params.find(';');
  int row = 1;
  int col = 1;
  const std::string_view row_text = params.substr(0, semicolon);
  std::from_chars(row_text.data(), row_text.data() + row_text.size(), row);
  if (semicolon != std::string_view::npos) {
    const std::string_view col_text = params.substr(semicolon + 1);
    std::from_chars(col_text.data(), col_text.data() + col_text.size(), col);
  }
  row_ = row;
  col_ = col;
}

void WineConsoleWrites::Rewind(std::vector<WineWrite>& out) {
  std::string position = PositionOf(row_, col_);
  used_ = static_cast<int>(position.size());
  out.push_back({true, std::move(position)});
}

void WineConsoleWrites::Add(std::string_view piece, int units, std::vector<WineWrite>& out) {
  if (used_ + units > room_) Rewind(out);
  if (out.empty()) out.push_back({false, {}});
  out.back().bytes += piece;
  used_ += units;
}

void WineConsoleWrites::Cut(std::string_view bytes, std::vector<WineWrite>& out) {
  while (!bytes.empty()) {
    if (bytes[0] == kEsc) {
      const std::string_view sequence = bytes.substr(0, SequenceLength(bytes));
      Add(sequence, static_cast<int>(sequence.size()), out);
      TrackSequence(sequence);
      bytes.remove_prefix(sequence.size());
      continue;
    }
    // Text, one character at a time, so that a write that is full ends between two of them.
    size_t length = 1;
    while (length < bytes.size() && Continuation(bytes[length])) ++length;
    const std::string_view character = bytes.substr(0, length);
    const int units = Units(character);
    Add(character, units, out);
    col_ += units;
    bytes.remove_prefix(length);
  }
}

}  // namespace kc
