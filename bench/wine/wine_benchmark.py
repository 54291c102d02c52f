#!/usr/bin/python3
"""The Windows program's figures under Wine: start-up, resident memory, and a 加密 click as
users see it, beside a bare EDIT control.

A figure, not a test. It starts its own Xvfb, openbox and fresh Wine prefix (the Wine
end-to-end suite's desktop) and its driver, then:
  - starts shiftpad.exe RUNS times: the driver times CreateProcessW until the main window
    is visible (a 1 ms poll, QueryPerformanceCounter), and VmRSS of the Wine process
    running it is read once the window has settled;
  - for the Linux click benchmark's inputs (bench/click_inputs.h: random code page 936
    text and Chinese prose, 1 KiB to 1 MiB), starts shiftpad.exe RUNS times, pastes the
    input into the input box, and has the driver click 加密 and time it until the output
    box shows the ciphertext and has painted it: the first click is the cold figure, the
    next WARM ones warm figures;
  - beside it, RUNS fresh processes of shiftpad_wine_click_benchmark.exe: a bare EDIT in
    the output box's font and styles given the same ciphertext, until painted (cold, then
    WARM warm), and the runtime, cipher and codec alone on the in-memory platform layer,
    our share of the click;
  - a key typed at the end of an input box holding 1 MiB until painted ("a" and
    Backspace by turns), in the program and in the bare EDIT.
Prints each figure's median, minimum and maximum, and the load average.

    bench/wine/wine_benchmark.py BUILD_DIR [RUNS]

BUILD_DIR is a Windows build holding shiftpad.exe, the driver, the recorder and
shiftpad_wine_click_benchmark.exe (build/windows-release; README.md says how to build them).
"""

import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path[:0] = [str(HERE.parents[1] / "tests" / "wine"), str(HERE.parents[1] / "tests" / "e2e")]

from desktop import resident_kib  # noqa: E402
from driver import CONTROL_IDS, Driver, Program, utf16_hex  # noqa: E402
from wine_desktop import WineDesktop, windows_path  # noqa: E402

SIZES = [1 << 10, 10 << 10, 100 << 10, 1 << 20]
KINDS = ["random", "prose"]
WARM = 4  # warm clicks after each cold one
KEYS = 6  # key presses into each box holding 1 MiB
SETTLE_S = 0.3  # the first paints, before the memory is read
EXECUTABLES = ("src/platform/win32/shiftpad.exe", "tests/wine/driver/shiftpad_wine_driver.exe",
               "tests/wine/shiftpad_wine_recorder.exe",
               "bench/wine/shiftpad_wine_click_benchmark.exe")
IDS = {name: f"{number:x}" for name, number in CONTROL_IDS.items()}


def unix_pid_of(prefix, exe_name="shiftpad.exe"):
    """The Linux process of this prefix's Wine that runs exe_name."""
    for proc in pathlib.Path("/proc").iterdir():
        if not proc.name.isdigit():
            continue
        try:
            argv = (proc / "cmdline").read_bytes().split(b"\0")
            environ = (proc / "environ").read_bytes().split(b"\0")
        except OSError:
            continue
        if (any(arg.lower().endswith(exe_name.encode()) for arg in argv)
                and f"WINEPREFIX={prefix}".encode() in environ):
            return int(proc.name)
    return None


def one_start(desktop, driver, exe):
    started = driver.call("start", utf16_hex(windows_path(exe)))
    try:
        if not started["started"]:
            raise RuntimeError("shiftpad.exe did not show its window")
        time.sleep(SETTLE_S)
        pid = unix_pid_of(desktop.prefix)
        return started["startup_us"] / 1000, resident_kib(pid) if pid else float("nan")
    finally:
        driver.call("kill")


class ClickBenchmark:
    """shiftpad_wine_click_benchmark.exe: one fresh process for each call."""

    def __init__(self, desktop, exe):
        self.desktop, self.exe = desktop, exe

    def run(self, *words):
        done = subprocess.run(["wine", self.exe, *map(str, words)], env=self.desktop.wine_env,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              check=True, timeout=600)
        return done.stdout.split()

    def input_hex(self, kind, size):
        return self.run("input", kind, size)[0]

    def times_ms(self, *words):
        """The first run's time and the later ones', in ms."""
        times = [int(us) / 1000 for us in self.run(*words)]
        return times[0], times[1:]


def paste(program, name, text_hex):
    """The input as a paste leaves it: set, then painted."""
    program.driver.call("set_text", IDS[name], text_hex)
    program.driver.call("paint", IDS[name])


def program_clicks(desktop, driver, exe, text_hex):
    """A fresh shiftpad.exe: its first click of 加密 and the next WARM ones, in ms, and its
    resident memory after them, in MiB."""
    program = Program(desktop, driver, exe)
    try:
        paste(program, "编辑框1", text_hex)
        times, lengths = [], set()
        for _ in range(1 + WARM):
            paste(program, "编辑框2", "-")
            answer = driver.call("time_click", IDS["按钮2"], IDS["编辑框2"])
            times.append(answer["us"] / 1000)
            lengths.add(answer["length"])
        pid = unix_pid_of(desktop.prefix)
        memory = resident_kib(pid) / 1024 if pid else float("nan")
    finally:
        program.kill()
    if len(lengths) != 1 or 0 in lengths:
        raise RuntimeError(f"the clicks showed outputs of {sorted(lengths)} characters")
    return times[0], times[1:], memory


def program_keys(desktop, driver, exe, text_hex):
    """Keys typed at the end of the program's input box holding the text, in ms."""
    program = Program(desktop, driver, exe)
    try:
        paste(program, "编辑框1", text_hex)
        program.click("编辑框1")
        program.key("end")
        time.sleep(0.5)  # until the box has scrolled to the end, before its paint
        driver.call("paint", IDS["编辑框1"])
        return [driver.call("time_key", IDS["编辑框1"], "a" if n % 2 == 0 else "backspace")
                ["us"] / 1000 for n in range(KEYS)]
    finally:
        program.kill()


def measure(desktop, driver, exe, bench, runs):
    """Every figure, as lists of ms keyed by (what, kind, size)."""
    figures = {}

    def add(key, cold, warm):
        figures.setdefault(("cold",) + key, []).append(cold)
        figures.setdefault(("warm",) + key, []).extend(warm)

    for kind in KINDS:
        for size in SIZES:
            text_hex = bench.input_hex(kind, size)
            for _ in range(runs):
                cold, warm, memory = program_clicks(desktop, driver, exe, text_hex)
                add(("program", kind, size), cold, warm)
                figures.setdefault(("memory", kind, size), []).append(memory)
                add(("bare", kind, size), *bench.times_ms("bare", kind, size, WARM))
                add(("core", kind, size), *bench.times_ms("core", kind, size, WARM))
        text_hex = bench.input_hex(kind, 1 << 20)
        figures["key", "program", kind] = program_keys(desktop, driver, exe, text_hex)
        first, rest = bench.times_ms("bare_key", kind, KEYS)
        figures["key", "bare", kind] = [first, *rest]
    return figures


def summary(values, digits=1):
    return (f"{statistics.median(values):.{digits}f} "
            f"({min(values):.{digits}f}–{max(values):.{digits}f})")


def label(size):
    return f"{size >> 20} MiB" if size >= 1 << 20 else f"{size >> 10} KiB"


def share(figures, when, kind, size):
    core = statistics.median(figures[when, "core", kind, size])
    click = statistics.median(figures[when, "program", kind, size])
    return f"{100 * core / click:.1f} %"


def print_memory(figures):
    for kind in KINDS:
        print(f"resident memory after the clicks on 1 MiB of {kind}:"
              f" {summary(figures['memory', kind, 1 << 20])} MiB")


def print_tables(figures, runs):
    print(f"ms, median (min–max): cold over {runs} fresh processes each, warm over"
          f" {runs} x {WARM} repeated clicks; ours: runtime+cipher+codec")
    print()
    print("| input | size | cold: shiftpad.exe | cold: bare EDIT | cold: ours"
          " | warm: shiftpad.exe | warm: bare EDIT | warm: ours | our share (cold / warm) |")
    print("|---|---|---|---|---|---|---|---|---|")
    for kind in KINDS:
        for size in SIZES:
            cells = [summary(figures[when, what, kind, size], 2 if what == "core" else 1)
                     for when in ("cold", "warm") for what in ("program", "bare", "core")]
            shares = " / ".join(share(figures, when, kind, size) for when in ("cold", "warm"))
            print(f"| {kind} | {label(size)} | {' | '.join(cells)} | {shares} |")
    print()
    for kind in KINDS:
        print(f"key press to paint, input box holding 1 MiB of {kind}:"
              f" shiftpad.exe {summary(figures['key', 'program', kind])} ms,"
              f" bare EDIT {summary(figures['key', 'bare', kind])} ms")


def loads(averages):
    return " ".join(f"{load:.2f}" for load in averages)


def main():
    build = pathlib.Path(sys.argv[1]).resolve()
    exe, driver_exe, recorder_exe, bench_exe = (str(build / path) for path in EXECUTABLES)
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    root = pathlib.Path(tempfile.mkdtemp(prefix="shiftpad-wine-bench-"))
    desktop = WineDesktop(root, recorder_exe)
    started, load_before = time.monotonic(), os.getloadavg()
    try:
        desktop.start()
        os.environ["DISPLAY"] = desktop.display_name
        driver = Driver(desktop, driver_exe, root / "driver.log")
        try:
            one_start(desktop, driver, exe)  # warms the disk cache and Wine's font cache
            times, memory = zip(*(one_start(desktop, driver, exe) for _ in range(runs)))
            figures = measure(desktop, driver, exe, ClickBenchmark(desktop, bench_exe), runs)
        finally:
            driver.close()
    finally:
        desktop.close()
        shutil.rmtree(root, ignore_errors=True)
    print(f"shiftpad.exe under Wine: {os.path.getsize(exe) / 1024:.0f} KiB ({exe})")
    print(f"start-up to a visible window: {summary(times)} ms;"
          f" resident memory, window up: {summary([kib / 1024 for kib in memory])} MiB")
    print()
    print_tables(figures, runs)
    print_memory(figures)
    print()
    print(f"{time.monotonic() - started:.0f} s in all; load average (1, 5, 15 min) before:"
          f" {loads(load_before)}, after: {loads(os.getloadavg())}")


if __name__ == "__main__":
    main()
