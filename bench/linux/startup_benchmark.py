#!/usr/bin/python3
"""Start-up to a visible window, and resident memory, of the built Linux program beside a
bare Qt window.

A figure, not a test: in its own Xvfb with openbox (the end-to-end suite's session) it
starts each executable RUNS times, by turns (one start of each per round, so that a change
in the machine's load falls on all alike), times each start from the spawn until the
window manager has mapped the framed window, adds up the CPU time of the process's threads
at that moment, reads VmRSS once the window is up, and prints each one's median, minimum
and maximum, its ratio to the bare window, and the load average before and after.

    bench/linux/startup_benchmark.py build/release/src/platform/qt/shiftpad \\
        [--bare build/release/bench/qt/qt_bare_window] [--runs RUNS] [OTHER_EXE ...]

--bare is the reference (qt_bare_window beside the program by default); further
executables, such as an older build of the program, are started in the same rounds.
"""

import argparse
import contextlib
import os
import pathlib
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "e2e"))

import Xlib.error  # noqa: E402
from Xlib import X  # noqa: E402

from desktop import Desktop, resident_kib, spawn, stop, wait_for  # noqa: E402


def mapped_window_of(x, pid):
    """The program's top-level window once the window manager shows it, else None."""
    root = x.screen().root
    clients = root.get_full_property(x.intern_atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
    for wid in clients.value if clients else []:
        window = x.create_resource_object("window", wid)
        # The list may still hold the window of a program just ended.
        with contextlib.suppress(Xlib.error.BadWindow):
            owner = window.get_full_property(x.intern_atom("_NET_WM_PID"), X.AnyPropertyType)
            if (owner and owner.value[0] == pid
                    and window.get_attributes().map_state == X.IsViewable):
                return window
    return None


def cpu_ms(pid):
    """The time the process's threads have run so far, in ms (from schedstat, in ns)."""
    total = 0
    for task in pathlib.Path(f"/proc/{pid}/task").iterdir():
        try:
            total += int((task / "schedstat").read_text().split()[0])
        except (OSError, IndexError, ValueError):
            continue
    return total / 1e6


def one_start(session, exe):
    env = dict(session.base_env, QT_QPA_PLATFORM="xcb")
    started = time.perf_counter()
    process = spawn([exe], env)
    try:
        wait_for(lambda: mapped_window_of(session.x, process.pid), 10, 0.001, "the window")
        elapsed_ms = (time.perf_counter() - started) * 1000
        cpu = cpu_ms(process.pid)
        time.sleep(0.3)  # let the first paints settle before reading the memory
        return elapsed_ms, cpu, resident_kib(process.pid) / 1024
    finally:
        stop(process)


def summary(values, digits=1):
    return (f"{statistics.median(values):.{digits}f} "
            f"({min(values):.{digits}f}–{max(values):.{digits}f})")


def load():
    return " ".join(pathlib.Path("/proc/loadavg").read_text().split()[:3])


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("others", nargs="*")
    parser.add_argument("--bare")
    parser.add_argument("--runs", type=int, default=15)
    args = parser.parse_args()
    program = pathlib.Path(args.program).resolve()
    bare = args.bare or program.parents[3] / "bench" / "qt" / "qt_bare_window"
    return [str(bare), str(program), *map(os.path.abspath, args.others)], args.runs


def print_figures(exes, figures, runs):
    bare_time, bare_cpu, _ = (statistics.median(v) for v in zip(*figures[exes[0]]))
    print(f"over {runs} starts each, by turns; ms and MiB, median (min–max)")
    print()
    print("| executable | to a mapped window | CPU time by then"
          " | ratio to the bare window (time / CPU) | resident memory |")
    print("|---|---|---|---|---|")
    for exe in exes:
        times, cpu, memory = zip(*figures[exe])
        print(f"| {exe} | {summary(times)} | {summary(cpu)} |"
              f" {statistics.median(times) / bare_time:.2f} /"
              f" {statistics.median(cpu) / bare_cpu:.2f} | {summary(memory)} |")


def main():
    exes, runs = arguments()
    root = pathlib.Path(tempfile.mkdtemp(prefix="shiftpad-startup-"))
    session = Desktop(root)
    figures = {exe: [] for exe in exes}
    try:
        session.start()
        before = load()
        for exe in exes:
            one_start(session, exe)  # warm the disk cache and the font cache
        for _ in range(runs):
            for exe in exes:
                figures[exe].append(one_start(session, exe))
        after = load()
    finally:
        session.close()
        shutil.rmtree(root, ignore_errors=True)
    print_figures(exes, figures, runs)
    print()
    print(f"load average before: {before}; after: {after}")


if __name__ == "__main__":
    main()
