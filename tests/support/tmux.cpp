/*
 * Runs a command in a tmux server of its own, where the test can press keys and look at the
 * screen. Nearly everything goes through Run, one tmux client call for that server, whose printed
 * answer is then parsed. Error messages are discarded, so a failed call looks like an empty
 * answer. The program handles keys in its own time, so a test should use one of the waiting
 * methods between sending input and checking its effect.
 */
#include "tests/support/tmux.hpp"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "tests/support/program_host.hpp"

namespace kc::test {

Tmux::Tmux(const std::string& command, const std::filesystem::path& cwd, int columns, int rows,
           const std::vector<std::string>& env) {
  static std::atomic<int> counter{0};
  // The process id keeps test processes running side by side apart, the counter several objects
  // within one process.
  server_ = "kctest-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  std::string environment;
  for (const auto& e : env) environment += " -e " + ShellQuote(e);
  // remain-on-exit keeps the pane, so the screen and the exit status can be read afterwards.
  std::string shell = "cd " + ShellQuote(cwd.string()) + " && exec " + command;
  // The empty configuration keeps the user's tmux settings out. The escaped semicolons get past
  // the shell and separate tmux commands, so remain-on-exit is set by the same call that starts
  // the program, which leaves little time for it to end first.
  Run("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
      environment + " " + ShellQuote("LANG=C.UTF-8 " + shell) +
      " \\; set-option -g remain-on-exit on \\; set-option -g status off");
  // Asks for the exact size again now that the status line, which takes a row itself, is off.
  Run("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

Tmux::~Tmux() {
  Run("kill-server");
}

std::string Tmux::Run(const std::string& args) {
  return CommandOutput("tmux -L " + server_ + " " + args + " 2>/dev/null");
}

void Tmux::Keys(const std::vector<std::string>& keys) {
  // Wine's console reads Home and End as xterm sends them, not as tmux's own CSI 1~ and CSI 4~.
  if (kUnderWine) {
    for (const auto& k : keys) {
      if (k == "Home" || k == "End") {
        // Home goes out as the bytes 1B 5B 48 and End as 1B 5B 46. Each key has a call of its own
        // here, which keeps them in order.
        Hex({0x1B, '[', k == "Home" ? 'H' : 'F'});
      } else {
        Run("send-keys -t 0 " + ShellQuote(k));
      }
    }
    return;
  }
  std::string args = "send-keys -t 0";
  // Without -l tmux takes a word such as Enter as the name of a key.
  for (const auto& k : keys) args += " " + ShellQuote(k);
  Run(args);
}

void Tmux::Type(const std::string& text) {
  // With -l the text is typed letter by letter, even where it spells the name of a key.
  Run("send-keys -t 0 -l " + ShellQuote(text));
}

void Tmux::Hex(const std::vector<int>& bytes) {
  std::string args = "send-keys -t 0 -H";
  char hex[8];
  for (int b : bytes) {
    std::snprintf(hex, sizeof hex, " %02x", b & 0xFF);
    args += hex;
  }
  Run(args);
}

std::vector<std::string> Tmux::Screen() {
  // capture-pane leaves off blanks at the end of a row, so a row can be shorter than the pane is
  // wide.
  std::istringstream in(Run("capture-pane -p -t 0"));
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(in, line)) rows.push_back(line);
  return rows;
}

std::string Tmux::Row(int row) {
  auto rows = Screen();
  // Rows count from 1; one outside the screen gives an empty string.
  return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[row - 1] : std::string();
}

void Tmux::Cursor(int& row, int& col) {
  std::string out = Run("display-message -p -t 0 '#{cursor_y},#{cursor_x}'");
  int y = 0;
  int x = 0;
  std::sscanf(out.c_str(), "%d,%d", &y, &x);
  // tmux counts from 0 and the caller from 1, so "12,0" becomes row 13, column 1. An answer that
  // cannot be parsed gives 1 and 1.
  row = y + 1;
  col = x + 1;
}

bool Tmux::cursor_visible() {
  // rfind from position 0 tests only the start, so the newline behind the answer does not matter.
  return Run("display-message -p -t 0 '#{cursor_flag}'").rfind("1", 0) == 0;
}

bool Tmux::WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    // The text has to stand within a single row, and text that was on the screen beforehand counts
    // as found.
    for (const auto& row : Screen()) {
      if (row.find(text) != std::string::npos) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

bool Tmux::AnswerKeyPrompt(const std::function<bool()>& ended) {
  if (!WaitFor("Premere un tasto per tornare al sistema")) return false;
  // The key is repeated so that one press going unnoticed does not fail the test. There is no
  // pause in this loop: ended() has to wait a little itself, or the 50 tries are soon over.
  for (int i = 0; i < 50; ++i) {
    Keys({"x"});
    if (ended()) return true;
  }
  return false;
}

bool Tmux::AnswerKeyPrompt(const std::string& text) {
  // 50 tries of 200 ms give the text about ten seconds to appear.
  return AnswerKeyPrompt([&] { return WaitFor(text, std::chrono::milliseconds(200)); });
}

bool Tmux::WaitForExit(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    // A dead pane can be asked about only because remain-on-exit keeps it.
    if (Run("display-message -p -t 0 '#{pane_dead}'").rfind("1", 0) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

bool Tmux::WaitForModeOff(const std::string& mode, std::chrono::milliseconds timeout) {
  // stty shows a mode that is off with a minus, such as -icanon; the -- stops grep from taking
  // that for an option. The pipeline's status is grep's, so 0 means the mode is off.
  const std::string check = "stty -a < " + pane_tty() + " | grep -q -- -" + mode;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::system(check.c_str()) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

int Tmux::exit_status() {
  // Before the program has ended there is no status to print and atoi makes 0 of the empty text,
  // so call WaitForExit first.
  return std::atoi(Run("display-message -p -t 0 '#{pane_dead_status}'").c_str());
}

std::string Tmux::pane_tty() {
  // The newline after the path has to go, because WaitForModeOff puts the path into a shell
  // command.
  std::string tty = Run("display-message -p -t 0 '#{pane_tty}'");
  while (!tty.empty() && tty.back() == '\n') tty.pop_back();
  return tty;
}

int Tmux::pane_pid() {
  // The constructor's exec replaces the shell, so for a simple command this is the program's own
  // process id.
  return std::atoi(Run("display-message -p -t 0 '#{pane_pid}'").c_str());
}

void Tmux::KillPane() {
  // The program loses its terminal and meets a hangup. The session ends with its only pane, so
  // later queries come back empty.
  Run("kill-pane -t 0");
}

}  // namespace kc::test
