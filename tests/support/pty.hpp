#pragma once
// A pseudo-terminal for tests of the terminal code: the program's side is `slave`, the test
// plays the terminal emulator on `master`.

#include <chrono>
#include <string>
#include <string_view>

namespace kc::test {

class Pty {
 public:
  Pty(int columns = 80, int rows = 25);
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  int master() const { return master_; }
  int slave() const { return slave_; }
  void Resize(int columns, int rows);
  // Bytes typed at the terminal.
  void Type(std::string_view bytes);
  // Everything the program wrote so far, waiting until it contains `until` or the deadline.
  std::string ReadUntil(std::string_view until,
                        std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Everything written so far without waiting for more.
  std::string Drain();
  void CloseMaster();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string received_;
};

}  // namespace kc::test
