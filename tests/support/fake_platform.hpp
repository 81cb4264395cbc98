#pragma once
// Stand-ins for the parts of the platform that a test drives in-process: an environment of its
// choice, standard handles on strings, a keyboard fed with keys.

#include <csignal>
#include <deque>
#include <map>
#include <string>

#include "platform/display.hpp"
#include "platform/keyboard.hpp"
#include "platform/std_handles.hpp"
#include "platform/system.hpp"

namespace kc::test {

class FakeSystem : public System {
 public:
  std::map<std::string, std::string, std::less<>> environment;
  std::sig_atomic_t pending_signal = 0;
  bool window_closes_at_end = false;

  std::optional<std::string> Environment(std::string_view name) override;
  int PendingEnd() override { return pending_signal; }
  void Pause() override {}
  bool WindowClosesAtEnd() override { return window_closes_at_end; }
};

// A screen in memory of any size, counting what was asked of the display.
class FakeDisplay : public Display {
 public:
  FakeDisplay(int width = 80, int height = 25) : screen_(width, height) {}
  TextScreen& screen() override { return screen_; }
  void Refresh(bool now) override { ++(now ? forced_refreshes : lazy_refreshes); }
  void Bell() override { ++bells; }
  void Restore() override { ++restores; }

  int forced_refreshes = 0;
  int lazy_refreshes = 0;
  int bells = 0;
  int restores = 0;

 private:
  TextScreen screen_;
};

class FakeStdHandles : public StdHandles {
 public:
  bool input_is_console = false;
  bool output_is_console = false;
  std::string input;
  std::string output;  // everything written, flushed or not
  std::string flushed() const { return output.substr(0, flushed_); }
  std::string unflushed() const { return output.substr(flushed_); }

  bool InputIsConsole() override { return input_is_console; }
  bool OutputIsConsole() override { return output_is_console; }
  int ReadInputByte() override;
  void WriteOutput(std::string_view bytes) override { output += bytes; }
  void FlushOutput() override { flushed_ = output.size(); }

 private:
  size_t next_ = 0;
  size_t flushed_ = 0;
};

class FakeKeyboard : public Keyboard {
 public:
  std::deque<Key> keys;
  std::deque<Key> after_flush;  // keys that arrive only once the waiting ones were discarded
  int keys_read = 0;
  int flushes = 0;

  void Type(std::string_view text);  // each byte as the key that gives it
  bool KeyWaiting() override { return !keys.empty(); }
  std::optional<Key> ReadKey() override;
  void Flush() override;
};

}  // namespace kc::test
