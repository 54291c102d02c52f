#!/usr/bin/python3
"""The Windows program's figures under Wine: start-up, resident memory, and a 加密 click.

A figure, not a test. It starts its own Xvfb, openbox and fresh Wine prefix (the Wine
end-to-end suite's desktop) and its driver, then:
  - starts shiftpad.exe RUNS times: the driver times CreateProcessW until the main window
    is visible (a 1 ms poll, QueryPerformanceCounter), and VmRSS of the Wine process
    running it is read once the window has settled;
  - for 1 KiB, 100 KiB and 1 MiB of random code-page-936 text (ASCII and Chinese) in the
    input box, empties the output box and has the driver click 加密 and time it until the
    output box shows the ciphertext and has painted it;
  - times a bare WM_SETTEXT of that same ciphertext into the output box, painted: the
    edit control's own share of the click.
Prints each figure's median, minimum and maximum.

    bench/wine/wine_benchmark.py SHIFTPAD_EXE DRIVER_EXE RECORDER_EXE [RUNS]
"""

import os
import pathlib
import random
import shutil
import statistics
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path[:0] = [str(HERE.parents[1] / "tests" / "wine"), str(HERE.parents[1] / "tests" / "e2e")]

from driver import CONTROL_IDS, Driver, Program, utf16_hex  # noqa: E402
from wine_desktop import WineDesktop, windows_path  # noqa: E402

SIZES = (("1 KiB", 1 << 10), ("100 KiB", 100 << 10), ("1 MiB", 1 << 20))
SETTLE_S = 0.3  # the first paints, before the memory is read


def random_cp936_text(size, seed=1):
    """About `size` bytes of code page 936: printable ASCII and GB2312 Chinese, half each."""
    rng = random.Random(seed)
    parts, length = [], 0
    while length < size:
        if rng.random() < 0.5:
            parts.append(chr(rng.randint(0x20, 0x7E)))
            length += 1
            continue
        pair = bytes((rng.randint(0xB0, 0xF7), rng.randint(0xA1, 0xFE)))
        try:
            parts.append(pair.decode("gbk"))
            length += 2
        except UnicodeDecodeError:  # the few unassigned places at the end of row 0xD7
            pass
    return "".join(parts)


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


def resident_kib(pid):
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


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


def click_figures(program, text, runs):
    ids = {name: f"{number:x}" for name, number in CONTROL_IDS.items()}
    program.set_text("编辑框1", text)
    clicks, lengths = [], set()
    for _ in range(runs + 1):  # the first one warms up
        program.set_text("编辑框2", "")
        answer = program.driver.call("time_click", ids["按钮2"], ids["编辑框2"])
        clicks.append(answer["us"] / 1000)
        lengths.add(answer["length"])
    settexts = [program.driver.call("time_set_text", ids["编辑框2"])["us"] / 1000
                for _ in range(runs + 1)]
    return clicks[1:], settexts[1:], lengths


def summary(values, unit="ms"):
    return (f"{statistics.median(values):9.1f} {unit}   "
            f"({min(values):.1f} – {max(values):.1f})")


def main():
    exe, driver_exe, recorder_exe = (os.path.abspath(arg) for arg in sys.argv[1:4])
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 10
    root = pathlib.Path(tempfile.mkdtemp(prefix="shiftpad-wine-bench-"))
    desktop = WineDesktop(root, recorder_exe)
    rows = []
    try:
        desktop.start()
        os.environ["DISPLAY"] = desktop.display_name
        driver = Driver(desktop, driver_exe, root / "driver.log")
        try:
            one_start(desktop, driver, exe)  # warms the disk cache and Wine's font cache
            times, memory = zip(*(one_start(desktop, driver, exe) for _ in range(runs)))
            rows.append(("start-up to a visible window", summary(times)))
            rows.append(("resident memory, window up",
                         summary([kib / 1024 for kib in memory], "MiB")))
            program = Program(desktop, driver, exe)
            try:
                for label, size in SIZES:
                    text = random_cp936_text(size)
                    clicks, settexts, lengths = click_figures(program, text, runs)
                    shown = "/".join(str(n) for n in sorted(lengths))
                    rows.append((f"加密 click to output painted, {label}", summary(clicks)))
                    rows.append((f"  bare WM_SETTEXT of its output ({shown} chars)",
                                 summary(settexts)))
                pid = unix_pid_of(desktop.prefix)
                rows.append(("resident memory after the 1 MiB clicks",
                             f"{resident_kib(pid) / 1024:9.1f} MiB" if pid else "unknown"))
            finally:
                program.kill()
        finally:
            driver.close()
    finally:
        desktop.close()
        shutil.rmtree(root, ignore_errors=True)
    print(f"shiftpad.exe under Wine: {os.path.getsize(exe) / 1024:.0f} KiB ({exe}), "
          f"{runs} runs each, median (min – max)")
    for name, figure in rows:
        print(f"  {name:<52} {figure}")


if __name__ == "__main__":
    main()
