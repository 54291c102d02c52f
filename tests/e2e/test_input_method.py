"""Chinese typed through an input method: fcitx5 with pinyin, in the test's desktop. The
input method has each key before the program: what it composes with never reaches the
window's key rules, so Esc while a composition is open cancels only the composition, and
Esc closes the window once nothing is being composed."""

import pathlib
import shutil
import subprocess
import time

import pytest

from desktop import spawn, stop, wait_for
from scenario_table import case_named
from shiftpad import CONTROLS, running, xdotool

PROGRAM_ENV = {"QT_IM_MODULE": "fcitx"}
# One group: the US keyboard and pinyin, which `fcitx5-remote -o` switches to.
PROFILE = """[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
"""
# No network, and no pop-up naming the input method when it is switched on.
CONFIG = {"conf/pinyin.conf": "CloudPinyinEnabled=False\n",
          "config": "[Behavior]\nShowInputMethodInformation=False\n",
          "profile": PROFILE}
# More pixels than the caret alone draws on the input box's white.
INK_OF_TEXT = 40


class Fcitx5:
    """fcitx5 running in the test's desktop, and its command-line remote."""

    def __init__(self, desktop, log_path):
        self.env = dict(desktop.base_env)
        folder = pathlib.Path(self.env["XDG_CONFIG_HOME"]) / "fcitx5"
        for name, text in CONFIG.items():
            (folder / name).parent.mkdir(parents=True, exist_ok=True)
            (folder / name).write_text(text, encoding="utf-8")
        # Started here rather than by the session bus, which would start one of its own
        # on the first call for it.
        self.process = spawn(["fcitx5"], self.env, log_path)
        wait_for(self._on_the_bus, 20, 0.05, "fcitx5 to take its name on the session bus")
        # It takes its name early and goes on loading its addons, pinyin's dictionaries
        # among them; until then a call gets no reply.
        wait_for(self._answers, 20, 0.05, "fcitx5 to answer on the session bus")

    def _check_running(self):
        if self.process.poll() is not None:
            raise RuntimeError(f"fcitx5 ended with {self.process.returncode}")

    def _on_the_bus(self):
        self._check_running()
        reply = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
             "string:org.fcitx.Fcitx5"],
            env=self.env, capture_output=True, text=True, timeout=10, check=True)
        return reply.stdout.split()[-1] == "true"

    def _answers(self):
        self._check_running()
        return subprocess.run(["fcitx5-remote"], env=self.env, capture_output=True,
                              timeout=10, check=False).returncode == 0

    def remote(self, *args):
        return subprocess.run(["fcitx5-remote", *args], env=self.env, capture_output=True,
                              text=True, timeout=10, check=True).stdout.strip()

    def state(self):
        """0: no input box has the focus, 1: one has, input method off, 2: pinyin on."""
        return int(self.remote() or 0)

    def switch_on(self):
        """Pinyin on for the focused input box, once the program's box has told fcitx5."""
        wait_for(lambda: self.state() > 0, 10, 0.05, "the input box to reach fcitx5")
        self.remote("-o")
        wait_for(lambda: self.state() == 2, 5, 0.05, "pinyin to be switched on")

    def close(self):
        stop(self.process)


@pytest.fixture(scope="module")
def fcitx5(desktop, artifacts):
    missing = [tool for tool in ("fcitx5", "fcitx5-remote") if shutil.which(tool) is None]
    if missing:
        pytest.fail(f"{', '.join(missing)} not installed (Debian packages fcitx5, "
                    "fcitx5-chinese-addons, fcitx5-frontend-qt6)")
    input_method = Fcitx5(desktop, artifacts / "e2e-logs" / "fcitx5.log")
    try:
        yield input_method
    finally:
        input_method.close()


@pytest.fixture
def im_app(fcitx5, desktop, exe, artifacts, request):
    log = artifacts / "e2e-logs" / f"{request.node.name}.log"
    with running(desktop, exe, log, PROGRAM_ENV) as program:
        fcitx5.switch_on()
        yield program


def _type_pinyin(keys):
    xdotool("type", "--delay", "80", "--", keys)


def _composition_shown(app):
    """Whether the input box draws text while it holds none: the composition, which the
    box shows but which is not yet its text."""
    assert app.process.poll() is None, "the program ended while a composition was open"
    x, y, w, h = CONTROLS["编辑框1"]
    ink = sum(1 for pixel in app.pixels((x + 3, y + 3, w - 6, h - 6)) if min(pixel) < 200)
    return ink >= INK_OF_TEXT and app.text_of("编辑框1") == ""


def test_pinyin_typed_into_the_input_box_is_encrypted(im_app):
    case = case_named("jiami-encrypt")
    _type_pinyin("jiami")
    im_app.key("space")
    assert im_app.wait_for_text("编辑框1", case["input"]) == case["input"]
    im_app.click("按钮2")
    assert im_app.wait_for_text("编辑框2", case["expected"]) == case["expected"]


def test_escape_cancels_a_composition_and_closes_the_window_after_a_commit(im_app, fcitx5):
    _type_pinyin("nihao")
    wait_for(lambda: _composition_shown(im_app), 5, 0.05, "the composition in the input box")
    im_app.key("Escape")
    wait_for(lambda: not _composition_shown(im_app), 5, 0.05, "the composition to go")
    time.sleep(0.3)  # a close would have come by now
    assert im_app.process.poll() is None, "Esc closed the window while a composition was open"
    assert im_app.text_of("编辑框1") == "", "Esc committed the composition"

    _type_pinyin("nihao")
    im_app.key("1")
    assert im_app.wait_for_text("编辑框1", "你好") == "你好"
    assert fcitx5.state() == 2
    im_app.key("Escape")
    assert im_app.wait_for_exit(5) == 0
