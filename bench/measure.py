#!/usr/bin/env python3
"""Measures kestconv on generated KESTREL logs and prints a table.

For each log size: the program with standard input and output redirected (no controlling
terminal), the program on a pseudo-terminal of 80 x 25 (answers typed at its prompts, every byte
it sends counted), the floor of the file contract (bench_floor) and an in-memory conversion with
the project's ADIF writer (bench_in_memory), whose ADIF text is checked against the program's by
its size and checksum. The floor's one fsync of its output mirrors the program's commit of the
ADIF file at its closing. The kinds take turns, round after round, the floor
right after the program, so that a change of load on the machine falls on all of them alike; each
figure is the median of the rounds, and the ratio program/floor is taken round by round and
given as its median with the lowest and highest. The peak resident memory is the largest of the
rounds. Every process is started through bench_launch, so that its peak memory is its own. With
valgrind present, callgrind counts the instructions per contact of the program and of the
in-memory conversion: the difference between a small and a large log, divided by the records
between them, so that start-up and the prompts do not count.
"""

import argparse
import fcntl
import itertools
import os
import pty
import re
import select
import shutil
import statistics
import struct
import subprocess
import sys
import termios
import time

NAME = "BENCH"
ANSWERS = b"BENCH\r\n\r\n"
PROMPTS = [b".LOG)?", b"-->?"]
KEYS = [b"BENCH\r", b"\r"]
RUN_LIMIT_S = 600
MIN_RUNS = 5
# More rounds than the least a target needs: a machine shared with other work makes single
# rounds swing by a tenth, and the median of nine moves much less than the median of five.
DEFAULT_RUNS = 9
CALLGRIND_SIZES = (1000, 100000)
ESCAPES = re.compile(rb"\x1b(\[[0-9;?]*[ -/]*[@-~]|[@-_])")


class Figure:
    """One measured process: wall and CPU time in seconds, peak resident memory in KB."""

    def __init__(self, seconds, peak_kb, cpu_seconds):
        self.seconds = seconds
        self.peak_kb = peak_kb
        self.cpu_seconds = cpu_seconds


def read_report(path):
    seconds, peak_kb, status, cpu_seconds = open(path).read().split()
    if int(status) != 0:
        raise SystemExit(f"run failed with wait status {status}; see {os.path.dirname(path)}")
    return Figure(float(seconds), int(peak_kb), float(cpu_seconds))


def launched(tools, report, argv):
    return [os.path.join(tools, "bench_launch"), report] + argv


def run_redirected(tools, cwd, argv, stdin_path, stdout_path):
    """The command in a new session (no controlling terminal), handles 0 and 1 on files."""
    report = os.path.join(cwd, "report.txt")
    pid = os.fork()
    if pid == 0:
        try:
            os.setsid()
            os.chdir(cwd)
            fd_in = os.open(stdin_path, os.O_RDONLY)
            fd_out = os.open(stdout_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
            fd_err = os.open("stderr.txt", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
            for fd, target in ((fd_in, 0), (fd_out, 1), (fd_err, 2)):
                os.dup2(fd, target)
            full = launched(tools, report, argv)
            os.execv(full[0], full)
        finally:
            os._exit(127)
    _, status = os.waitpid(pid, 0)
    if status != 0:
        raise SystemExit(f"{argv[0]} could not be run in {cwd}")
    return read_report(report)


class TerminalSession:
    """Drives the program on a pseudo-terminal: answers each prompt, counts what it sends."""

    def __init__(self):
        self.total_bytes = 0
        self.loop_bytes = 0  # after the last answer: the record loop and the end of the run
        self.stage = 0
        self.seen = bytearray()

    def take(self, data, master):
        self.total_bytes += len(data)
        if self.stage == len(KEYS):
            self.loop_bytes += len(data)
            return
        self.seen += data
        if PROMPTS[self.stage] in ESCAPES.sub(b"", bytes(self.seen)):
            os.write(master, KEYS[self.stage])
            self.stage += 1
            self.seen.clear()


def run_on_terminal(tools, cwd, argv):
    report = os.path.join(cwd, "report.txt")
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    pid, master = pty.fork()
    if pid == 0:
        try:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.chdir(cwd)
            full = launched(tools, report, argv)
            os.execve(full[0], full, env)
        finally:
            os._exit(127)
    session = TerminalSession()
    deadline = time.monotonic() + RUN_LIMIT_S
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 1.0)
        if not ready:
            continue
        try:
            data = os.read(master, 1 << 16)
        except OSError:  # every handle of the terminal's other side is closed
            break
        if not data:
            break
        session.take(data, master)
    else:
        os.kill(pid, 9)
    os.waitpid(pid, 0)
    os.close(master)
    if session.stage < len(KEYS):
        raise SystemExit(f"the prompts did not appear on the terminal in {cwd}")
    return read_report(report), session


def median(figures):
    return Figure(
        statistics.median(f.seconds for f in figures),
        max(f.peak_kb for f in figures),
        statistics.median(f.cpu_seconds for f in figures),
    )


class Spread:
    """A median with the lowest and highest of the values it was taken from."""

    def __init__(self, values):
        self.median = statistics.median(values)
        self.low = min(values)
        self.high = max(values)

    def text(self, digits=2):
        return f"{self.median:.{digits}f} ({self.low:.{digits}f}-{self.high:.{digits}f})"


def remove(*paths):
    for path in paths:
        if os.path.exists(path):
            os.remove(path)


def check_adif(path, records):
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    contact_lines = [line for line in lines[2:] if line]
    if len(contact_lines) != records or not all(line.endswith(b"<eor>") for line in contact_lines):
        raise SystemExit(f"{path}: expected {records} contact lines ending in <eor>")


class SizeResult:
    pass


def measure_size(tools, work, records, runs):
    """Each round runs every kind once, the floor right after the redirected program."""
    cwd = os.path.join(work, str(records))
    os.makedirs(cwd, exist_ok=True)
    log = os.path.join(cwd, NAME + ".LOG")
    adif = os.path.join(cwd, NAME + ".ADI")
    answers = os.path.join(cwd, "answers.txt")
    transcript = os.path.join(cwd, "transcript.txt")
    reference = os.path.join(cwd, "REFERENCE.ADI")
    floor_out = os.path.join(cwd, "FLOOR.ADI")
    memory_report = os.path.join(cwd, "memory_report.txt")
    program = os.path.join(tools, "kestconv")
    subprocess_run([os.path.join(tools, "bench_generate_log"), str(records), log])
    with open(answers, "wb") as f:
        f.write(ANSWERS)

    res = SizeResult()
    res.records = records
    figures = {"redirected": [], "terminal": [], "floor": [], "in_memory": []}
    conversion_seconds = []
    sessions = []
    for round_number in range(runs):
        first = round_number == 0
        remove(adif, transcript)
        figures["redirected"].append(run_redirected(tools, cwd, [program], answers, transcript))
        if first:
            check_adif(adif, records)
            res.adif_bytes = os.path.getsize(adif)
            res.transcript_bytes = os.path.getsize(transcript)
            os.replace(adif, reference)
            reference_checksum = checksum(reference)

        remove(floor_out)
        floor = [os.path.join(tools, "bench_floor"), log, floor_out, str(res.adif_bytes)]
        figures["floor"].append(run_redirected(tools, cwd, floor, "/dev/null", "/dev/null"))

        remove(adif)
        figure, session = run_on_terminal(tools, cwd, [program])
        figures["terminal"].append(figure)
        sessions.append(session)
        if first and not same_file(adif, reference):
            raise SystemExit(f"{adif}: the terminal run wrote another ADIF file than redirected")

        remove(memory_report)
        in_memory = [os.path.join(tools, "bench_in_memory"), log, NAME, memory_report]
        figures["in_memory"].append(run_redirected(tools, cwd, in_memory, "/dev/null", "/dev/null"))
        seconds, memory_checksum = read_memory_report(memory_report)
        conversion_seconds.append(seconds)
        if memory_checksum != reference_checksum:
            raise SystemExit(f"{cwd}: the in-memory conversion wrote another ADIF text")

    res.runs = runs
    res.redirected = median(figures["redirected"])
    res.terminal = median(figures["terminal"])
    res.floor = median(figures["floor"])
    res.in_memory = median(figures["in_memory"])
    res.conversion = Spread(conversion_seconds)
    res.program_floor = Spread(
        [p.seconds / f.seconds for p, f in zip(figures["redirected"], figures["floor"])]
    )
    res.terminal_redirected = Spread(
        [t.seconds / r.seconds for t, r in zip(figures["terminal"], figures["redirected"])]
    )
    res.terminal_bytes = max(s.total_bytes for s in sessions)
    res.terminal_loop_bytes = max(s.loop_bytes for s in sessions)
    remove(adif, floor_out, memory_report, transcript, reference, log)
    return res


WORD_MASK = (1 << 64) - 1


def checksum(path):
    """Size, sum and sum of running sums of the file as 8-byte little-endian words (the last one
    padded with zeros), modulo 2^64: what bench_in_memory reports of its ADIF text."""
    with open(path, "rb") as f:
        data = f.read()
    words = memoryview(data + bytes(-len(data) % 8)).cast("Q")
    total = sum(words) & WORD_MASK
    running = sum(itertools.accumulate(words)) & WORD_MASK
    return len(data), total, running


def read_memory_report(path):
    seconds, size, total, running = open(path).read().split()
    return float(seconds), (int(size), int(total), int(running))


def same_file(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        while True:
            x, y = fa.read(1 << 20), fb.read(1 << 20)
            if x != y:
                return False
            if not x:
                return True


def subprocess_run(argv):
    pid = os.fork()
    if pid == 0:
        try:
            os.execv(argv[0], argv)
        finally:
            os._exit(127)
    _, status = os.waitpid(pid, 0)
    if status != 0:
        raise SystemExit(f"{argv[0]} failed")


def per_record_us(figure, records):
    return figure.seconds / records * 1e6


def print_table(results):
    def row(label, cells):
        print(f"{label:<38}" + "".join(f"{c:>22}" for c in cells))

    row("records", [f"{r.records:,}" for r in results])
    row("redirected: wall s", [f"{r.redirected.seconds:.3f}" for r in results])
    row("redirected: records/s", [f"{r.records / r.redirected.seconds:,.0f}" for r in results])
    row("redirected: us/record", [f"{per_record_us(r.redirected, r.records):.3f}" for r in results])
    row("redirected: peak RSS KB", [f"{r.redirected.peak_kb:,}" for r in results])
    row("terminal: wall s", [f"{r.terminal.seconds:.3f}" for r in results])
    row("terminal: records/s", [f"{r.records / r.terminal.seconds:,.0f}" for r in results])
    row("terminal: peak RSS KB", [f"{r.terminal.peak_kb:,}" for r in results])
    row("terminal: bytes sent, whole run", [f"{r.terminal_bytes:,}" for r in results])
    row("terminal: bytes sent after answers", [f"{r.terminal_loop_bytes:,}" for r in results])
    row("floor: wall s", [f"{r.floor.seconds:.3f}" for r in results])
    row("floor: us/record", [f"{per_record_us(r.floor, r.records):.3f}" for r in results])
    row("floor: peak RSS KB", [f"{r.floor.peak_kb:,}" for r in results])
    row("in-memory: wall s", [f"{r.in_memory.seconds:.3f}" for r in results])
    row("in-memory: conversion s", [r.conversion.text(3) for r in results])
    row("in-memory: peak RSS KB", [f"{r.in_memory.peak_kb:,}" for r in results])
    row("ADIF file bytes", [f"{r.adif_bytes:,}" for r in results])
    row("transcript bytes (redirected)", [f"{r.transcript_bytes:,}" for r in results])
    row("redirected: CPU s", [f"{r.redirected.cpu_seconds:.3f}" for r in results])
    row("terminal: CPU s", [f"{r.terminal.cpu_seconds:.3f}" for r in results])
    row("floor: CPU s", [f"{r.floor.cpu_seconds:.3f}" for r in results])
    row("ratio program/floor", [r.program_floor.text() for r in results])
    row("ratio terminal/redirected", [r.terminal_redirected.text() for r in results])


def callgrind_instructions(argv, cwd):
    """The instructions callgrind counts for one redirected run of argv."""
    stdin_path = os.path.join(cwd, "answers.txt")
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as stdout:
        done = subprocess.run(
            ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + argv,
            cwd=cwd,
            stdin=stdin,
            stdout=stdout,
            stderr=subprocess.PIPE,
            start_new_session=True,
            check=True,
        )
    found = re.search(rb"Collected : (\d+)", done.stderr)
    if not found:
        raise SystemExit(f"callgrind gave no count for {argv[0]}")
    return int(found.group(1))


def instructions_per_contact(tools, work):
    """Program (redirected) and in-memory conversion: instructions per contact, or None."""
    if shutil.which("valgrind") is None:
        return None
    counts = {"program": [], "in_memory": []}
    for records in CALLGRIND_SIZES:
        cwd = os.path.join(work, f"callgrind-{records}")
        os.makedirs(cwd, exist_ok=True)
        log = os.path.join(cwd, NAME + ".LOG")
        subprocess_run([os.path.join(tools, "bench_generate_log"), str(records), log])
        with open(os.path.join(cwd, "answers.txt"), "wb") as f:
            f.write(ANSWERS)
        remove(os.path.join(cwd, NAME + ".ADI"))
        counts["program"].append(callgrind_instructions([os.path.join(tools, "kestconv")], cwd))
        memory = [os.path.join(tools, "bench_in_memory"), log, NAME]
        counts["in_memory"].append(callgrind_instructions(memory, cwd))
        shutil.rmtree(cwd)
    between = CALLGRIND_SIZES[1] - CALLGRIND_SIZES[0]
    return {kind: (c[1] - c[0]) / between for kind, c in counts.items()}


def print_instructions(per_contact):
    if per_contact is None:
        print("\ninstructions per contact: valgrind not found, not counted")
        return
    print(
        f"\ninstructions per contact (callgrind, {CALLGRIND_SIZES[0]:,} to "
        f"{CALLGRIND_SIZES[1]:,} records): program {per_contact['program']:,.0f}, "
        f"in-memory conversion {per_contact['in_memory']:,.0f}"
    )


def print_targets(results):
    small, large = results[0], results[-1]

    def verdict(ok, text):
        print(f"  [{'met' if ok else 'NOT MET'}] {text}")

    print(f"\nTargets at {large.records:,} records (against {small.records:,}):")
    enough = "" if large.runs >= MIN_RUNS else f" (only {large.runs} runs, {MIN_RUNS} needed)"
    ratio = large.program_floor
    verdict(
        ratio.median <= 1.35 and large.runs >= MIN_RUNS,
        f"program/floor {ratio.text()} <= 1.35, median of {large.runs} rounds{enough}",
    )
    ratio = large.terminal_redirected
    verdict(ratio.median <= 1.2, f"terminal/redirected {ratio.text()} <= 1.20")
    sent = large.terminal_loop_bytes
    verdict(sent < 200_000, f"bytes sent to the terminal after the answers {sent:,} < 200,000")
    for label, a, b in (
        ("redirected", small.redirected, large.redirected),
        ("terminal", small.terminal, large.terminal),
    ):
        grown = b.peak_kb / a.peak_kb
        verdict(
            grown <= 1.10 and b.peak_kb < 8 * 1024,
            f"{label} peak RSS {a.peak_kb:,} KB -> {b.peak_kb:,} KB "
            f"(x{grown:.2f} <= 1.10, < 8,192 KB)",
        )
    a = per_record_us(small.redirected, small.records)
    b = per_record_us(large.redirected, large.records)
    verdict(b <= a * 1.25, f"cost per record {a:.3f} us -> {b:.3f} us (not more than x1.25)")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="build directory with the binaries")
    parser.add_argument("--sizes", default="10000,100000,1000000")
    parser.add_argument("--runs", type=int, default=DEFAULT_RUNS)
    parser.add_argument("--no-callgrind", action="store_true", help="skip the instruction count")
    args = parser.parse_args()
    tools = os.path.abspath(args.build)
    work = os.path.join(tools, "bench-work")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    results = []
    for records in (int(s) for s in args.sizes.split(",")):
        print(f"measuring {records:,} records ...", file=sys.stderr, flush=True)
        results.append(measure_size(tools, work, records, args.runs))
    per_contact = None
    if not args.no_callgrind:
        print("counting instructions with callgrind ...", file=sys.stderr, flush=True)
        per_contact = instructions_per_contact(tools, work)
    print_table(results)
    print_instructions(per_contact)
    print_targets(results)


if __name__ == "__main__":
    main()
