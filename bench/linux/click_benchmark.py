#!/usr/bin/python3
"""A click of 加密 as users see it, in a real X server with real fonts.

A figure, not a test: in its own Xvfb with openbox (the end-to-end suite's session) it
measures each input size cold and warm, for the program and for a bare QLineEdit given the
same ciphertext, then prints the tables with the load average before and after. Cold is
the first click in a fresh process, after the input has been painted (the program's paste,
the bare box's own paint of the same text), over RUNS fresh processes of each, by turns;
warm is repeated clicks (Google Benchmark, REPETITIONS times). Figures are the median,
minimum and maximum. With --shots it also saves screenshots of the edit boxes at 100 % and
200 % into the build's artifacts folder.

    bench/linux/click_benchmark.py build/release/bench/qt/qt_encrypt_click_benchmark \
        [--runs RUNS] [--repetitions REPETITIONS] [--shots]
"""

import argparse

import json
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from desktop import Desktop  # noqa: E402

SIZES = [1 << 10, 10 << 10, 100 << 10, 1 << 20]
KINDS = ["random", "prose"]
BOXES = ["program", "bare_default", "bare_noshaping", "bare_nohinting"]


def run(exe, args, env):
    return subprocess.run([exe, *args], env=env, check=True, capture_output=True,
                          text=True, timeout=1800).stdout


def cold(exe, env, runs):
    figures = {}
    for kind in KINDS:
        for size in SIZES:
            for _ in range(runs):
                for box in BOXES:
                    line = run(exe, [f"--cold={box}:{kind}:{size}"], env).split()
                    figures.setdefault((box, kind, size), []).append(float(line[-1]))
    return figures


def warm(exe, env, repetitions):
    out = run(exe, ["--benchmark_format=json", f"--benchmark_repetitions={repetitions}"], env)
    figures = {}
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("run_type", "iteration") != "iteration":
            continue
        name, kind, *size = entry["run_name"].split("/")
        size = int(size[0]) if size else 1 << 20
        figures.setdefault((name, kind, size), []).append(entry["real_time"])
    return figures


def label(size):
    return f"{size >> 20} MiB" if size >= 1 << 20 else f"{size >> 10} KiB"


def summary(values, digits):
    return (f"{statistics.median(values):.{digits}f} "
            f"({min(values):.{digits}f}–{max(values):.{digits}f})")


def ratio(ours, theirs):
    return f"{statistics.median(ours) / statistics.median(theirs):.2f}"


def table(cold_ms, warm_ms, runs, repetitions):
    print(f"ms, median (min–max): cold over {runs} fresh processes each, warm over"
          f" {repetitions} Google Benchmark repetitions")
    print()
    print("| input | size | cold: program | cold: bare QLineEdit | cold ratio | warm: program"
          " | warm: bare QLineEdit | warm ratio | warm: runtime+cipher+codec"
          " | our share (warm) |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for kind in KINDS:
        for size in SIZES:
            key, bare = ("program", kind, size), ("bare_default", kind, size)
            ours, theirs = warm_ms["program_click", kind, size], warm_ms[bare]
            core = warm_ms["core_click", kind, size]
            print(f"| {kind} | {label(size)} | {summary(cold_ms[key], 1)}"
                  f" | {summary(cold_ms[bare], 1)} | {ratio(cold_ms[key], cold_ms[bare])}"
                  f" | {summary(ours, 2)} | {summary(theirs, 2)} | {ratio(ours, theirs)}"
                  f" | {summary(core, 2)}"
                  f" | {100 * statistics.median(core) / statistics.median(ours):.1f} % |")
    print()
    print("| input | size | bare box | cold ms | warm ms |")
    print("|---|---|---|---|---|")
    for kind in KINDS:
        for size in SIZES:
            for box in BOXES[1:]:
                print(f"| {kind} | {label(size)} | {box} | {summary(cold_ms[box, kind, size], 1)}"
                      f" | {summary(warm_ms[box, kind, size], 2)} |")
    print()
    for kind in KINDS:
        print(f"key press to paint, input box holding 1 MiB of {kind}:"
              f" {summary(warm_ms['key_press', kind, 1 << 20], 2)} ms")


def load():
    return " ".join(pathlib.Path("/proc/loadavg").read_text().split()[:3])


def shots(exe, env, folder):
    for scale in ["1", "2"]:
        target = folder / f"scale{scale}"
        target.mkdir(parents=True, exist_ok=True)
        run(exe, [f"--shots={target}"], dict(env, QT_SCALE_FACTOR=scale))
    print(f"screenshots in {folder}")


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("exe")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--shots", action="store_true")
    return parser.parse_args()


def main():
    args = arguments()
    exe = str(pathlib.Path(args.exe).resolve())
    root = pathlib.Path(tempfile.mkdtemp(prefix="shiftpad-click-"))
    session = Desktop(root)
    try:
        session.start()
        env = dict(session.base_env, QT_QPA_PLATFORM="xcb")
        if args.shots:
            shots(exe, env, pathlib.Path(exe).parents[2] / "artifacts" / "edit-box-shots")
        before = load()
        run(exe, ["--cold=program:random:1024"], env)  # warm the disk and font caches
        cold_ms = cold(exe, env, args.runs)
        warm_ms = warm(exe, env, args.repetitions)
        after = load()
    finally:
        session.close()
        shutil.rmtree(root, ignore_errors=True)
    table(cold_ms, warm_ms, args.runs, args.repetitions)
    print()
    print(f"load average before: {before}; after: {after}")


if __name__ == "__main__":
    main()
