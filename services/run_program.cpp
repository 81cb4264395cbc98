#include "services/run_program.hpp"

#include <new>
#include <string>

#include "platform/display.hpp"
#include "platform/keyboard.hpp"
#include "platform/run_end.hpp"
#include "platform/std_handles.hpp"
#include "services/errors/location.hpp"
#include "services/errors/message_catalogue.hpp"
#include "services/errors/run_error.hpp"
#include "services/files/dos_disk.hpp"
#include "services/runtime.hpp"

namespace kc {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kModuleName = "KESTCONV";
constexpr uint16_t kFirstRefusal = 0x9800;
constexpr int kRefusedStatus = 1;

void NoteError(Runtime& run, uint16_t number) {
  run.error_number = number;
  if (run.first_error == 0) run.first_error = number;
}

// One line: the message and, for a run-time error, the module and the failing statement.
void ReportFailure(Runtime& run, uint16_t number) {
  NoteError(run, number);
  std::string report(kLineEnd);
  report += FailureMessage(number);
  if (number < kFirstRefusal) {
    report += *MessageText(msg::kIn);
    report += *MessageText(msg::kModule);
    report += kModuleName;
    report += *MessageText(msg::kAtAddress);
    report += LocationText(run.caller);
  }
  report += kLineEnd;
  run.console.DosWrite(report);
}

// Line input has discarded the keys typed ahead when it met the break.
void ReportInterruption(Runtime& run) {
  NoteError(run, err::kInterruption);
  run.console.DosWrite(*MessageText(msg::kInterruption));
}

// A failure while closing gives a second report; the closing goes on with the files that
// remain, as the failing one has been given up.
void CloseEveryFile(Runtime& run) {
  for (;;) {
    try {
      run.files.CloseAll();
      return;
    } catch (const RunError& e) {
      ReportFailure(run, e.number);
    }
  }
}

void KeyPrompt(Runtime& run) {
  std::string prompt(kLineEnd);
  prompt += *MessageText(msg::kPressKey);
  run.console.DosWrite(prompt);
  run.console.Flush();
  run.platform.system.Pause();
  run.platform.keyboard.Flush();
  run.platform.keyboard.ReadKey();
  run.console.DosWrite(kLineEnd);
}

// A script sees the number of the failure reported; an interruption ends the process as Ctrl+C
// ends a program of the host, so that a calling shell stops too.
Outcome EndedBy(uint16_t first_error) {
  if (first_error == err::kInterruption) return {0, InterruptionEnd()};
  if (first_error > 255) return {kRefusedStatus, 0};
  return {first_error, 0};
}

// A failure waits for a key so that its report can be read. So does a normal end in a window
// that closes with the process, which would take the last progress line with it.
bool WaitsForAKey(Runtime& run, int signal) {
  if (signal != 0) return false;
  if (run.console.input_redirected() || run.console.output_redirected()) return false;
  return run.error_number != 0 || run.platform.system.WindowClosesAtEnd();
}

Outcome EndOfRun(Runtime& run, int signal) {
  CloseEveryFile(run);
  if (WaitsForAKey(run, signal)) KeyPrompt(run);
  if (run.console.screen_used()) run.console.End();
  run.console.Flush();
  run.platform.display.Restore();
  run.platform.std_handles.FlushOutput();
  if (signal == 0) signal = run.platform.system.PendingEnd();
  return signal != 0 ? Outcome{0, signal} : EndedBy(run.first_error);
}

// The floating-point start-up shows the value of NO87 when it has anything but blanks.
void ShowNo87(Runtime& run) {
  std::optional<std::string> value = run.platform.system.Environment("NO87");
  if (!value) return;
  size_t first = value->find_first_not_of(' ');
  if (first == std::string::npos) return;
  run.console.DosWrite(value->substr(first) + std::string(kLineEnd));
}

}  // namespace

Outcome RunProgram(Platform& platform, Program& program) {
  DosDisk disk(platform.files, platform.con);
  return RunProgram(platform, disk, program);
}

Outcome RunProgram(Platform& platform, Disk& disk, Program& program) {
  Runtime run(platform, disk);
  run.console.Start();
  ShowNo87(run);
  Services services(run);
  int signal = 0;
  try {
    program.Run(services);
  } catch (const NormalEnd&) {
  } catch (const RunError& e) {
    ReportFailure(run, e.number);
  } catch (const Interruption&) {
    ReportInterruption(run);
  } catch (const SignalEnd& e) {
    signal = e.signal;
  } catch (const std::bad_alloc&) {
    ReportFailure(run, err::kOutOfStringSpace);
  }
  return EndOfRun(run, signal);
}

}  // namespace kc
