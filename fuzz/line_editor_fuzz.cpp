// The line editor with its echo on a screen of a few sizes, on arbitrary key sequences, one line
// after another: at every wait for a key the edit line holds at most 255 bytes, the cursor index
// lies within it, the screen shows exactly the line where it began and blanks where a longer
// line stood, and the cursor stands at its index.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "fuzz/require.hpp"
#include "platform/display.hpp"
#include "services/console/console.hpp"
#include "services/input/edit_session.hpp"
#include "services/input/key_sources.hpp"
#include "services/input/line_echo.hpp"
#include "tests/support/fake_platform.hpp"

namespace {

using kc::fuzz::Require;
using namespace kc;

class SizedDisplay : public Display {
 public:
  SizedDisplay(int width, int height) : screen_(width, height) {}
  TextScreen& screen() override { return screen_; }
  void Refresh(bool) override {}
  void Bell() override {}
  void Restore() override {}

 private:
  TextScreen screen_;
};

// Where one line began, and the longest it has been.
struct Watch {
  const LineState* state = nullptr;
  Position start;
  uint64_t start_scrolls = 0;
  size_t longest = 0;
};

class CheckingKeyboard : public Keyboard {
 public:
  CheckingKeyboard(Console& console, TextScreen& screen) : console_(console), screen_(screen) {}
  std::deque<Key> keys;
  Watch watch;

  bool KeyWaiting() override { return !keys.empty(); }
  std::optional<Key> ReadKey() override {
    Check();
    if (keys.empty()) return std::nullopt;
    Key key = keys.front();
    keys.pop_front();
    return key;
  }
  void Flush() override { keys.clear(); }

 private:
  void Check() {
    const LineState& state = *watch.state;
    Require(state.line.size() <= kMaxLineLength, "at most 255 bytes", state.line);
    Require(state.cursor <= state.line.size(), "cursor within the line", state.line);
    Require(state.group.size() < kGroupLimit, "a full group is entered at once", state.group);
    watch.longest = std::max(watch.longest, state.line.size());
    int width = console_.width();
    int start_row =
        watch.start.row - static_cast<int>(console_.scroll_count() - watch.start_scrolls);
    auto cell = [&](size_t index) {
      size_t offset = static_cast<size_t>(watch.start.col - 1) + index;
      return Position{start_row + static_cast<int>(offset / width),
                      static_cast<int>(offset % width) + 1};
    };
    Require(console_.position() == cell(state.cursor), "the cursor stands at its index");
    // The editor waits, and shows the cursor, only when no key is there yet.
    if (keys.empty()) {
      Require(screen_.cursor_visible(), "the cursor shows while the editor waits");
      Require(screen_.cursor_row() == console_.position().row &&
                  screen_.cursor_col() == std::min(console_.position().col, width),
              "the screen's cursor is the print position");
    }
    if (start_row < 1) return;  // the line's beginning has scrolled away
    for (size_t i = 0; i < watch.longest; ++i) {
      Position p = cell(i);
      uint8_t shown = screen_.At(p.row, p.col).ch;
      uint8_t expected = i < state.line.size() ? static_cast<uint8_t>(state.line[i]) : ' ';
      Require(shown == expected, "the screen shows the line", state.line);
    }
  }

  Console& console_;
  TextScreen& screen_;
};

constexpr std::array<std::pair<int, int>, 4> kSizes = {{{80, 25}, {40, 25}, {132, 43}, {255, 60}}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  auto [width, height] = kSizes[input.ConsumeIntegralInRange<size_t>(0, kSizes.size() - 1)];
  size_t prompt = input.ConsumeIntegralInRange<size_t>(0, 2 * static_cast<size_t>(width));
  SizedDisplay display(width, height);
  kc::test::FakeStdHandles std_handles;
  std_handles.input_is_console = std_handles.output_is_console = true;
  Console console(display, std_handles);
  console.Start();
  CheckingKeyboard keyboard(console, display.screen());
  while (input.remaining_bytes() >= 2) {
    uint8_t ch = input.ConsumeIntegral<uint8_t>();
    keyboard.keys.push_back({ch, input.ConsumeIntegral<uint8_t>()});
  }

  for (size_t i = 0; i < prompt; ++i) console.ConsoleWrite('>');
  KeyboardKeys keys(keyboard);
  for (;;) {
    LineState state;
    keyboard.watch = {&state, console.position(), console.scroll_count(), 0};
    LineEcho echo(console, true);
    EditEnd end = RunLineEditor(console, keys, echo, state);
    Require(state.line.size() <= kMaxLineLength, "at most 255 bytes at the end", state.line);
    Require(state.cursor <= state.line.size(), "cursor within the line at the end");
    if (end == EditEnd::kNoMoreKeys) break;
    console.ConsoleLineEnd();
  }
  return 0;
}
