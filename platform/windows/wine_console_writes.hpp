#pragma once
// Writes of escape sequences shaped for Wine's console. Wine does not interpret the sequences: it
// stores what is written as characters in a screen buffer of its own and sends each written row
// of that buffer on to the terminal it runs in, which then interprets them. That carries the
// bytes through unchanged only while a write stays inside one row of Wine's buffer, starting
// where its cursor is. So the bytes are cut into writes that fit the row: before a write that
// does not fit, Wine's cursor goes back to the row's start (which moves the terminal's cursor to
// its first column) and the write begins by putting the terminal's cursor back where it was.
// Pure: bytes in, writes out.

#include <string>
#include <string_view>
#include <vector>

namespace kc {

struct WineWrite {
  bool rewind = false;  // Wine's cursor to the start of its row first
  std::string bytes;
};

class WineConsoleWrites {
 public:
  // row_room: the characters a write may put in Wine's row (its width less one, so that its
  // last cell is never written).
  explicit WineConsoleWrites(int row_room) : room_(row_room) {}

  // Appends to `out` the writes that carry `bytes`.
  void Cut(std::string_view bytes, std::vector<WineWrite>& out);

 private:
  void Add(std::string_view piece, int units, std::vector<WineWrite>& out);
  void Rewind(std::vector<WineWrite>& out);
  void TrackSequence(std::string_view sequence);

  int room_;
  int used_ = 0;  // characters in Wine's row since its last rewind
  int row_ = 1;   // where the terminal's cursor is
  int col_ = 1;
};

}  // namespace kc
