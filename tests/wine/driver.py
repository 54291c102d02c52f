"""The test's side of the driver (driver/): one Win32 program under the session's Wine that
starts shiftpad.exe, sends it real input and reads it back, one command at a time."""

import json
import subprocess
import time

from desktop import stop, wait_for
from wine_desktop import windows_path

CONTROL_IDS = {
    "编辑框1": 0x16010002,
    "编辑框2": 0x16010003,
    "按钮1": 0x16010004,
    "按钮2": 0x16010005,
    "超级链接框1": 0x16010025,
}
NAME_OF_ID = {number: name for name, number in CONTROL_IDS.items()}


def utf16_hex(text):
    """A text as the driver reads it: UTF-16 code units, four hex digits each."""
    units = text.encode("utf-16-le", "surrogatepass")
    return "".join(f"{int.from_bytes(units[i:i + 2], 'little'):04x}"
                   for i in range(0, len(units), 2)) or "-"


class DriverError(RuntimeError):
    pass


class Driver:
    def __init__(self, desktop, driver_exe, log_path):
        with open(log_path, "ab") as log:
            self.process = subprocess.Popen(["wine", driver_exe], env=desktop.wine_env,
                                            stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                            stderr=log)

    def call(self, verb, *words):
        self.process.stdin.write((" ".join([verb, *map(str, words)]) + "\n").encode("ascii"))
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise DriverError(f"the driver ended (exit status {self.process.wait(5)})")
        answer = json.loads(line)
        if "error" in answer:
            raise DriverError(f"{verb}: {answer['error']}")
        return answer

    def close(self):
        if self.process.poll() is None:
            try:
                self.call("stop")
            except (DriverError, OSError):
                pass
        stop(self.process)


class Program:
    """One run of a Windows program, started and driven by the driver."""

    def __init__(self, desktop, driver, exe, env=None):
        self.driver = driver
        entries = [f"{name}={value}" for name, value in (env or {}).items()]
        started = driver.call("start", utf16_hex(windows_path(exe)), *map(utf16_hex, entries))
        if not started["started"]:
            raise DriverError(f"{exe} did not show its window")
        self.pid = started["pid"]
        self.main_thread = started["main_thread"]
        self.window_thread = started["window_thread"]
        # Input waits until openbox has activated the window: the activation puts the focus
        # back where it belongs, and a button losing the focus while pressed drops its click.
        x_window = self.window()["x11_window"]
        wait_for(lambda: desktop.is_framed_and_active(x_window), 10, 0.02,
                 "openbox to frame and activate the window")
        self.focus_at_start = self.wait_for_focus(lambda name: name is not None)

    # -- reading ------------------------------------------------------------------------
    def window(self):
        return self.driver.call("window")

    def control(self, name):
        return self.driver.call("control", f"{CONTROL_IDS[name]:x}")

    def text_of(self, name):
        return self.driver.call("text", f"{CONTROL_IDS[name]:x}")["text"]

    def focus(self):
        """The control with the keyboard focus, by name; None when no control has it."""
        return NAME_OF_ID.get(self.driver.call("focus")["focus"])

    def wait_for_text(self, name, expected, timeout=5.0):
        """Polls the box until it shows expected; returns what it showed last."""
        return _poll(lambda: self.text_of(name), lambda shown: shown == expected, timeout,
                     0.02 if len(expected) < 1000 else 0.2)

    def wait_for_focus(self, expected, timeout=3.0):
        done = expected if callable(expected) else (lambda name: name == expected)
        return _poll(self.focus, done, timeout)

    def text_width(self, name):
        """The width of an edit box's text up to its last character, which follows its font."""
        return self.driver.call("text_width", f"{CONTROL_IDS[name]:x}")["width"]

    def message_box(self):
        answer = self.driver.call("message_box")
        return answer if answer["found"] else None

    # -- acting -------------------------------------------------------------------------
    def set_text(self, name, text):
        self.driver.call("set_text", f"{CONTROL_IDS[name]:x}", utf16_hex(text))

    def key(self, *names):
        self.driver.call("key", *names)

    def click(self, name):
        self.driver.call("click", f"{CONTROL_IDS[name]:x}")

    def click_screen(self, x, y):
        self.driver.call("click_screen", x, y)

    def move_to(self, name, x, y):
        """Moves the pointer to a point relative to the control's top-left corner."""
        self.driver.call("move", f"{CONTROL_IDS[name]:x}", x, y)

    def dpi_changed(self, dpi, left, top):
        """WM_DPICHANGED, as on a move to a monitor of dpi, suggesting that corner."""
        if not self.driver.call("dpi_changed", dpi, left, top)["sent"]:
            raise DriverError("WM_DPICHANGED could not be sent")

    def post_close(self):
        """WM_CLOSE to the window, as another program or the taskbar asks."""
        return self.driver.call("close")["posted"]

    def post_quit(self, code):
        return self.driver.call("quit", code)["posted"]

    def wait_for_exit(self, timeout=5.0):
        """The 32-bit exit code once the process has ended, or None."""
        answer = self.driver.call("wait_exit", int(timeout * 1000))
        return answer["code"] if answer["exited"] else None

    def kill(self):
        self.driver.call("kill")


def _poll(read, done, timeout, interval=0.02):
    deadline = time.monotonic() + timeout
    while True:
        value = read()
        if done(value) or time.monotonic() > deadline:
            return value
        time.sleep(interval)
