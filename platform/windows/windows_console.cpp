#include "platform/windows/windows_console.hpp"

#include <windows.h>

#include <algorithm>
#include <csignal>

#include "platform/screen/terminal_render.hpp"
#include "platform/windows/windows_std_handles.hpp"
#include "platform/windows/write_all.hpp"

namespace kc {
namespace {

constexpr DWORD kInputOff = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                            ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT |
                            ENABLE_VIRTUAL_TERMINAL_INPUT;
constexpr DWORD kOutputOn =
    ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN;

// What the console had before the run, kept where a crash can put it back from: the process
// has one console, so one copy.
struct Saved {
  bool known = false;
  bool cursor = true;  // the cursor's shape and visibility too
  HANDLE input = nullptr;
  HANDLE output = nullptr;
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  UINT input_code_page = 0;
  UINT output_code_page = 0;
  CONSOLE_CURSOR_INFO cursor_info{};
};
Saved g_saved;

void PutBack(const Saved& saved) {
  if (!saved.known) return;
  if (saved.input != nullptr) SetConsoleMode(saved.input, saved.input_mode);
  SetConsoleMode(saved.output, saved.output_mode);
  SetConsoleCP(saved.input_code_page);
  SetConsoleOutputCP(saved.output_code_page);
  if (saved.cursor) SetConsoleCursorInfo(saved.output, &saved.cursor_info);
}

// A crash must not leave the console without its echo and line input.
LONG WINAPI RestoreOnCrash(EXCEPTION_POINTERS*) {
  if (g_saved.known) {
    DWORD written;
    WriteFile(g_saved.output, kEmergencyReset.data(), static_cast<DWORD>(kEmergencyReset.size()),
              &written, nullptr);
    PutBack(g_saved);
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

// abort() ends the process without an exception: the console is put back on its way out.
void RestoreOnAbort(int) {
  RestoreOnCrash(nullptr);
}

bool RunsUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

HANDLE OpenConsoleFile(const wchar_t* name) {
  HANDLE handle =
      CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

}  // namespace

std::unique_ptr<WindowsConsole> WindowsConsole::Open() {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  bool owns_output = false;
  if (!IsConsoleHandle(output)) {
    output = OpenConsoleFile(L"CONOUT$");
    owns_output = true;
    if (!IsConsoleHandle(output)) {
      if (output != nullptr) CloseHandle(output);
      return nullptr;
    }
  }
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  bool owns_input = false;
  if (!IsConsoleHandle(input)) {
    input = OpenConsoleFile(L"CONIN$");
    owns_input = input != nullptr;
  }
  return std::make_unique<WindowsConsole>(input, output, owns_input, owns_output);
}

WindowsConsole::WindowsConsole(void* input, void* output, bool owns_input, bool owns_output)
    : input_(input),
      output_(output),
      owns_input_(owns_input),
      owns_output_(owns_output),
      wine_(RunsUnderWine()) {}

WindowsConsole::~WindowsConsole() {
  if (raw_) LeaveRawMode();
  if (owns_input_) CloseHandle(input_);
  if (owns_output_) CloseHandle(output_);
}

bool WindowsConsole::WindowSize(int& columns, int& rows) const {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) return false;
  columns = info.srWindow.Right - info.srWindow.Left + 1;
  rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  return columns > 0 && rows > 0;
}

void WindowsConsole::EnterRawMode() {
  Saved saved;
  saved.input = input_;
  saved.output = output_;
  if (input_ != nullptr && !GetConsoleMode(input_, &saved.input_mode)) saved.input = nullptr;
  if (!GetConsoleMode(output_, &saved.output_mode)) return;
  saved.input_code_page = GetConsoleCP();
  saved.output_code_page = GetConsoleOutputCP();
  GetConsoleCursorInfo(output_, &saved.cursor_info);
  // Wine's own cursor stays hidden (see PrepareWineRow), and is not put back: that would move the
  // terminal's.
  saved.cursor = !wine_;
  saved.known = true;
  g_saved = saved;
  SetUnhandledExceptionFilter(RestoreOnCrash);
  std::signal(SIGABRT, RestoreOnAbort);
  raw_ = true;
  if (saved.input != nullptr) {
    SetConsoleMode(input_, saved.input_mode & ~kInputOff);
  }
  SetConsoleMode(output_, (saved.output_mode & ~ENABLE_WRAP_AT_EOL_OUTPUT) | kOutputOn);
  utf8_ = SetConsoleOutputCP(CP_UTF8) != 0;
  if (wine_) PrepareWineRow();
  Write(kAutoWrapOff);
}

void WindowsConsole::LeaveRawMode() {
  if (!raw_) return;
  Write(kAutoWrapOn);
  PutBack(g_saved);
  g_saved.known = false;
  raw_ = false;
}

// Wine's writes go to the row its cursor is on; its cursor is hidden so that it sends nothing of
// its own after a write, and the row's last cell is marked as not blank, so that Wine never
// sends blanks at the row's end as an erasure of the line.
void WindowsConsole::PrepareWineRow() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  const int width = info.dwSize.X;
  wine_row_ = info.dwCursorPosition.Y;
  CONSOLE_CURSOR_INFO hidden{g_saved.cursor_info.dwSize != 0 ? g_saved.cursor_info.dwSize : 25,
                             FALSE};
  SetConsoleCursorInfo(output_, &hidden);
  constexpr WORD kMarked = 0x0100 | 0x07;
  DWORD marked;
  FillConsoleOutputAttribute(
      output_, kMarked, 1, {static_cast<SHORT>(width - 1), static_cast<SHORT>(wine_row_)}, &marked);
  SetConsoleCursorPosition(output_, {0, static_cast<SHORT>(wine_row_)});
  wine_writes_ = std::make_unique<WineConsoleWrites>(width - 1);
}

bool WindowsConsole::Write(std::string_view bytes) {
  if (!wine_writes_) return WriteAll(output_, bytes);
  cut_.clear();
  wine_writes_->Cut(bytes, cut_);
  for (const WineWrite& write : cut_) {
    if (write.rewind) SetConsoleCursorPosition(output_, {0, static_cast<SHORT>(wine_row_)});
    if (!WriteAll(output_, write.bytes)) return false;
  }
  return true;
}

}  // namespace kc
