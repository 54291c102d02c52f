#!/usr/bin/python3
"""A click of 加密 as users see it, in a real X server with real fonts.

A figure, not a test: in its own Xvfb with openbox (the end-to-end suite's session) it
measures each input size cold (the first click in a fresh process, one process per
measurement) and warm (repeated clicks, Google Benchmark), for the program and for a bare
QLineEdit given the same ciphertext, then prints the table. With --shots it also saves
screenshots of the edit boxes at 100 % and 200 % into the build's artifacts folder.

    bench/linux/click_benchmark.py build/release/bench/qt/qt_encrypt_click_benchmark [--shots]
"""

import json
import pathlib
import shutil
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


def cold(exe, env):
    figures = {}
    for kind in KINDS:
        for size in SIZES:
            for box in BOXES:
                line = run(exe, [f"--cold={box}:{kind}:{size}"], env).split()
                figures[box, kind, size] = float(line[-1])
    return figures


def warm(exe, env):
    out = run(exe, ["--benchmark_format=json"], env)
    figures = {}
    for entry in json.loads(out)["benchmarks"]:
        name, kind, *size = entry["name"].split("/")
        size = int(size[0]) if size else 1 << 20
        figures[name, kind, size] = entry["real_time"]
    return figures


def label(size):
    return f"{size >> 20} MiB" if size >= 1 << 20 else f"{size >> 10} KiB"


def table(cold_ms, warm_ms):
    print("| input | size | cold: program | cold: bare QLineEdit | warm: program"
          " | warm: bare QLineEdit | warm: runtime+cipher+codec | our share (warm) |")
    print("|---|---|---|---|---|---|---|---|")
    for kind in KINDS:
        for size in SIZES:
            ours = warm_ms["program_click", kind, size]
            core = warm_ms["core_click", kind, size]
            print(f"| {kind} | {label(size)} | {cold_ms['program', kind, size]:.1f}"
                  f" | {cold_ms['bare_default', kind, size]:.1f} | {ours:.2f}"
                  f" | {warm_ms['bare_default', kind, size]:.2f} | {core:.2f}"
                  f" | {100 * core / ours:.1f} % |")
    print()
    print("| input | size | bare box | cold ms | warm ms |")
    print("|---|---|---|---|---|")
    for kind in KINDS:
        for size in SIZES:
            for box in BOXES[1:]:
                print(f"| {kind} | {label(size)} | {box} | {cold_ms[box, kind, size]:.1f}"
                      f" | {warm_ms[box, kind, size]:.2f} |")
    print()
    for kind in KINDS:
        print(f"key press to paint, input box holding 1 MiB of {kind}:"
              f" {warm_ms['key_press', kind, 1 << 20]:.2f} ms")


def shots(exe, env, folder):
    for scale in ["1", "2"]:
        target = folder / f"scale{scale}"
        target.mkdir(parents=True, exist_ok=True)
        run(exe, [f"--shots={target}"], dict(env, QT_SCALE_FACTOR=scale))
    print(f"screenshots in {folder}")


def main():
    exe = str(pathlib.Path(sys.argv[1]).resolve())
    root = pathlib.Path(tempfile.mkdtemp(prefix="shiftpad-click-"))
    session = Desktop(root)
    try:
        session.start()
        env = dict(session.base_env, QT_QPA_PLATFORM="xcb")
        if "--shots" in sys.argv:
            shots(exe, env, pathlib.Path(exe).parents[2] / "artifacts" / "edit-box-shots")
        run(exe, ["--cold=program:random:1024"], env)  # warm the disk and font caches
        cold_ms = cold(exe, env)
        warm_ms = warm(exe, env)
    finally:
        session.close()
        shutil.rmtree(root, ignore_errors=True)
    table(cold_ms, warm_ms)


if __name__ == "__main__":
    main()
