#pragma once
// A real terminal emulator for tests: the program runs in a tmux pane of a private server.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/shell.hpp"

namespace kc::test {

class Tmux {
 public:
  // Starts `command` (a shell command line) in a detached pane of columns x rows.
  Tmux(const std::string& command, const std::filesystem::path& cwd, int columns = 80,
       int rows = 25, const std::vector<std::string>& env = {});
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // tmux key names ("Home", "BSpace", "C-c") or literal text with `literal`.
  void Keys(const std::vector<std::string>& keys);
  void Type(const std::string& text);  // literal text
  void Hex(const std::vector<int>& bytes);
  // The pane's rows, without trailing blanks, joined by "\n" (rows counted from 1 in `Row`).
  std::vector<std::string> Screen();
  std::string Row(int row);
  void Cursor(int& row, int& col);  // counted from 1
  bool cursor_visible();
  // Polls until `text` is on the screen; false at the deadline.
  bool WaitFor(const std::string& text,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits for the key prompt that ends a run, then presses a key until `ended` holds (keys typed
  // during the prompt's pause are discarded); false when either does not come.
  bool AnswerKeyPrompt(const std::function<bool()>& ended);
  // ... until `text` is on the screen (what the shell writes after the program).
  bool AnswerKeyPrompt(const std::string& text);
  // Polls until the pane's terminal has the stty mode `mode` ("icanon", "isig") off, as a
  // program's raw mode has it; false at the deadline.
  bool WaitForModeOff(const std::string& mode,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Polls until the program in the pane has ended; false at the deadline.
  bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  int exit_status();
  // The process the pane started (the program, as the command is exec'd).
  int pane_pid();
  std::string pane_tty();  // the pseudo-terminal the pane runs on
  void KillPane();

 private:
  std::string Run(const std::string& args);
  std::string server_;
};

}  // namespace kc::test
