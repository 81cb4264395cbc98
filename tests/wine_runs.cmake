# The whole runs of a Windows kestconv.exe under Wine. Each test binary's skip list leaves out
# the tests that ask Linux itself for something Windows has not, each group with why; the rest
# run as they are, and where Windows answers otherwise by design (the end after a break) they say
# so through tests/support/program_host.hpp. The tests in a tmux pane are labelled console, the
# others redirected.
set(KC_WINE_SKIP_failure_e2e_test
    # signals sent to the process, terminal modes read back with stty
    "Failure.TerminatingSignals*:Failure.Signal*:TerminalFailure.CtrlC*:TerminalFailure.ContinuedRunTakesRawModeBack:TerminalFailure.SignalsPutTheTerminalBack:SignalOnTerminal.*")
set(KC_WINE_SKIP_file_e2e_test
    # another uid (Wine runs only in a prefix of its own user), a file-size limit (ulimit)
    "FileAccess.ReadOnly*:FileAccess.FullDiskKeepsWhatWasWrittenBeforeTheFailingWriteOut")
set(KC_WINE_SKIP_real_faults_test
    # a file-size limit, another uid, signals, a terminal's hangup (Wine gets SIGHUP, not the
    # console's close event)
    "FullDisk.FileSizeLimitKeepsTheWriteOutsThatFitted:ReadOnlyDirectory.*:Signals.*:TerminalClosed.*")
# A shell's job control and the terminal's modes are Linux's own.
set(KC_WINE_SKIP_background_job_tmux_test "*")
# The large log's 5.6 GB of ADIF text, 512 bytes a write, would take most of an hour under Wine.
set(KC_WINE_SKIP_large_log_test "*")
# The Linux standard handles' own tests run in-process; one runs the program.
set(KC_WINE_ONLY_posix_std_handles_test "PosixStdHandles.DialogueThroughTwoPipes")
set(KC_CONSOLE_RUNS
    "*InTmux.*:TerminalFailure.*:SignalOnTerminal.*:Screen.*:Sizes/Conversion.*:SampleLog.TypedAtTheTerminal:CommandLine.RefusedArgumentLeavesTheTerminalAlone:TerminalClosed.*")

function(kc_discover_wine_runs name)
  set(only "*")
  if(DEFINED KC_WINE_ONLY_${name})
    set(only "${KC_WINE_ONLY_${name}}")
  endif()
  set(skip "${KC_WINE_SKIP_${name}}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${KC_CONSOLE_RUNS}-${skip}"
                       PROPERTIES TIMEOUT 300 LABELS console)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${only}-${KC_CONSOLE_RUNS}:${skip}"
                       PROPERTIES TIMEOUT 300 LABELS redirected)
endfunction()
