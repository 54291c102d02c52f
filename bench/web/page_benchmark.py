#!/usr/bin/python3
"""The page's figures in headless Chromium: its size, the time from opening it to a usable
form, and a click of 加密 on the desktop benchmarks' inputs until the output box has
painted, cold (the first click in a freshly opened page) and warm (the next ones), beside a
bare <input> of the same size and font given the same ciphertext.

    bench/web/page_benchmark.py build/web [RUNS]

"ours" is the page's own handler of the click, from its start to its return: reading the input box,
the runtime, cipher and codec in WebAssembly, and writing the output box's value; the rest
until the paint is the browser's layout and drawing of the text."""

import pathlib
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))

from conftest import chromium  # noqa: E402
from page import Page, wait_for  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
SIZES = [("1 KiB", 1024), ("100 KiB", 102400), ("1 MiB", 1048576)]
KINDS = ["random", "prose"]

# Timestamps of one click: its event, the end of its handler, and the paint after it.
WATCH_CLICK = """
window.bench = {};
const button = arguments[0];
button.addEventListener('click', (event) => {
  bench.start = event.timeStamp;
  bench.entered = performance.now();
}, true);
document.addEventListener('click', () => {
  bench.handled = performance.now();
  requestAnimationFrame(() => setTimeout(() => { bench.painted = performance.now(); }));
});
"""
NEXT_PAINT = """
const done = arguments[arguments.length - 1];
requestAnimationFrame(() => setTimeout(done));
"""
BARE_SET = """
const [box, text, done] = arguments;
const start = performance.now();
box.value = text;
requestAnimationFrame(() => setTimeout(() => done(performance.now() - start)));
"""
BARE_PAGE = """
document.body.style.margin = '0';
const box = document.createElement('input');
Object.assign(box.style, { width: '216px', height: '24px', font: '12px system-ui, sans-serif',
  boxSizing: 'border-box', position: 'absolute', left: '24px', top: '88px' });
document.body.append(box);
return box;
"""


def input_text(build, kind, size):
    program = build / "bench" / "web" / "shiftpad_web_click_input.wasm"
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "input.txt"
        subprocess.run([str(ROOT / "scripts" / "node-wasi-run.sh"), str(program), kind, str(size),
                        str(path)], check=True)
        text = path.read_text(encoding="utf-8")
    assert len(text) == size // 2, (kind, size, len(text))
    return text


def click_once(page):
    driver = page.driver
    driver.execute_script(WATCH_CLICK, page.element("按钮2"))
    page.click("按钮2")
    wait_for(lambda: driver.execute_script("return window.bench.painted"), 60, 0.005, "the paint")
    stamps = driver.execute_script("return window.bench")
    return stamps["painted"] - stamps["start"], stamps["handled"] - stamps["entered"]


def clear_output(page):
    page.driver.execute_script("arguments[0].value = ''", page.element("编辑框2"))
    page.driver.execute_async_script(NEXT_PAINT)


def program_clicks(driver, url, text, runs):
    cold, warm, ours_cold, ours_warm, ciphertext = [], [], [], [], ""
    for _ in range(runs):
        page = Page(driver, url).open()
        page.click("编辑框1")
        page.insert_text(text)
        driver.execute_async_script(NEXT_PAINT)
        total, ours = click_once(page)
        cold.append(total)
        ours_cold.append(ours)
        for _ in range(4):
            clear_output(page)
            total, ours = click_once(page)
            warm.append(total)
            ours_warm.append(ours)
        ciphertext = page.text_of("编辑框2")
    return cold, warm, ours_cold, ours_warm, ciphertext


def bare_sets(driver, text, runs):
    cold, warm = [], []
    for _ in range(runs):
        driver.get("about:blank")
        box = driver.execute_script(BARE_PAGE)
        driver.execute_async_script(NEXT_PAINT)
        cold.append(driver.execute_async_script(BARE_SET, box, text))
        for _ in range(4):
            driver.execute_script("arguments[0].value = ''", box)
            driver.execute_async_script(NEXT_PAINT)
            warm.append(driver.execute_async_script(BARE_SET, box, text))
    return cold, warm


OPENING = """
const mark = (name) => performance.getEntriesByName(name)[0]?.startTime;
return [mark('shiftpad-ready'), mark('first-contentful-paint')];
"""


def start_times(driver, url, runs):
    """For each opening, from the start of navigation: the form ready for input (the
    loader's mark), and its first paint, when the user can see it and act."""
    times = []
    for _ in range(runs):
        Page(driver, url).open()
        wait_for(lambda: driver.execute_script(OPENING)[1], what="the first paint")
        times.append(driver.execute_script(OPENING))
    return times


def write_bare_form(driver, url, folder):
    """The form as plain HTML: the controls as the page has made them, with its style, and
    no module or loader; its inline script sets the same mark once the controls stand."""
    Page(driver, url).open()
    form = driver.execute_script("return document.getElementById('form').outerHTML")
    style = (ROOT / "src" / "platform" / "web" / "page" / "page.css").read_text(encoding="utf-8")
    path = pathlib.Path(folder) / "bare-form.html"
    path.write_text(
        '<!DOCTYPE html><html lang="zh-CN"><head><meta charset="utf-8">'
        f"<title>bare form</title><style>{style}</style></head><body>{form}"
        "<script>document.documentElement.dataset.ready = 'yes';"
        "performance.mark('shiftpad-ready');</script></body></html>", encoding="utf-8")
    return path.as_uri()


def fresh_browser_start_times(urls, runs):
    """Each opening in a browser of its own, the pages by turns."""
    times = {url: [] for url in urls}
    for _ in range(runs):
        for url in urls:
            with chromium(1024, 768) as driver:
                times[url] += start_times(driver, url, 1)
    return times


def spread(times, which):
    values = [time[which] for time in times]
    return f"{statistics.median(values):.0f} ({min(values):.0f}-{max(values):.0f})"


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web").resolve()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    html = build / "shiftpad.html"
    url = html.as_uri()
    median = statistics.median
    print(f"page: {html.stat().st_size} bytes ({html.stat().st_size / 1024:.1f} KiB)")
    folder = tempfile.TemporaryDirectory()
    with chromium(1024, 768) as driver:
        bare = write_bare_form(driver, url, folder.name)
    fresh = fresh_browser_start_times([url, bare], runs)
    with chromium(1024, 768) as driver:
        driver.set_script_timeout(600)
        later = {page: start_times(driver, page, runs) for page in (url, bare)}
        print("opening to a usable form, ready / painted (ms, median (min-max)), the page"
              " beside the same form as plain HTML:")
        for what, page in (("page", url), ("plain HTML", bare)):
            print(f"  {what}: in a fresh browser {spread(fresh[page], 0)} /"
                  f" {spread(fresh[page], 1)}; opened again {spread(later[page], 0)} /"
                  f" {spread(later[page], 1)}")
        print("\n| input | size | cold: page | cold: bare input | cold: ours | warm: page |"
              " warm: bare input | warm: ours | our share (cold / warm) |")
        print("|---|---|---|---|---|---|---|---|---|")
        for kind in KINDS:
            for label, size in SIZES:
                text = input_text(build, kind, size)
                cold, warm, ours_cold, ours_warm, ciphertext = program_clicks(driver, url, text, runs)
                bare_cold, bare_warm = bare_sets(driver, ciphertext, runs)
                share_cold = median(ours_cold) / median(cold) * 100
                share_warm = median(ours_warm) / median(warm) * 100
                print(f"| {kind} | {label} | {median(cold):.1f} | {median(bare_cold):.1f} |"
                      f" {median(ours_cold):.2f} | {median(warm):.1f} | {median(bare_warm):.1f} |"
                      f" {median(ours_warm):.2f} | {share_cold:.1f} % / {share_warm:.1f} % |",
                      flush=True)


if __name__ == "__main__":
    main()
