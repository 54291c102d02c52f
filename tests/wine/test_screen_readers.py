"""What a screen reader reads of the program through MSAA, and the link's default action.

The driver reads from another process, as a screen reader does. Wine 8 answers the names
of the window and the buttons (their title and captions) and everything of the link's own
object, but not the edit boxes' names: those are annotations, which Wine does not
implement (SetHwndPropStr answers E_NOTIMPL, the edit boxes' objects S_FALSE). The
children of the main window come as window objects that answer only where their window
is. win32_window_test builds the real main window inside its own process on this suite's
desktop (Wine makes no window without an X server, so it cannot run with the other unit
tests) and checks the link's object once its window has gone as the program itself sees
it; the driver holds it across the window's end in shiftpad_lingering, whose process
outlives its window, and sees it cut off."""

import os
import time

import pytest

from desktop import wait_for
from driver import CONTROL_IDS, NAME_OF_ID, Program
from test_hyperlink import SETTLE, SHELL_LINE, _wait_for_colour, recorder  # noqa: F401

ROLE_SYSTEM_LINK = 0x1E
STATE_SYSTEM_FOCUSABLE = 0x100000
STATE_SYSTEM_LINKED = 0x400000
STATE_SYSTEM_TRAVERSED = 0x800000
LINK_STATES = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED | STATE_SYSTEM_TRAVERSED
READING_ORDER = ["编辑框1", "按钮1", "按钮2", "编辑框2", "超级链接框1"]


def _accessible(program, name):
    answer = program.driver.call("accessible", f"{CONTROL_IDS[name]:x}")
    assert answer["found"], f"no accessible object for {name}: {answer['found_hr']:#x}"
    return answer


def test_the_window_and_the_buttons_are_named_by_their_title_and_captions(shared_program):
    assert shared_program.driver.call("accessible", "window")["name"] == "加解密程序  By:Voskar"
    assert [_accessible(shared_program, name)["name"] for name in ("按钮1", "按钮2")] == [
        "解密", "加密"]


def test_the_windows_children_come_in_reading_order(shared_program):
    window = shared_program.driver.call("accessible", "window")
    assert window["found"] and window["child_count_hr"] == 0
    children = [shared_program.driver.call("accessible_child", place)
                for place in range(1, window["child_count"] + 1)]
    assert [NAME_OF_ID.get(child.get("control_id")) for child in children] == READING_ORDER


def test_the_links_default_action_opens_the_forum_as_a_click_does(program, desktop, recorder):
    link = _accessible(program, "超级链接框1")
    assert (link["role"], link["name"], link["default_action"]) == (
        ROLE_SYSTEM_LINK, "软件来自Quorrin论坛", "Jump")
    assert link["state"] & LINK_STATES == STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED
    _wait_for_colour(program, desktop, "red")

    assert program.driver.call("accessible_action", f"{CONTROL_IDS['超级链接框1']:x}")["done"]
    wait_for(recorder.recorded_command_lines, 10, 0.05, "the recorder to be started")
    _wait_for_colour(program, desktop, "dark red")
    assert _accessible(program, "超级链接框1")["state"] & LINK_STATES == LINK_STATES
    time.sleep(SETTLE)  # a second start would show by now
    assert recorder.recorded_command_lines() == [SHELL_LINE]


def run_window_tests(desktop, suite):
    """One suite of win32_window_test, the real main window in the test's own process."""
    ran = desktop.wine(os.environ["SHIFTPAD_WIN32_WINDOW_TEST"], f"--gtest_filter={suite}.*",
                       timeout=120)
    output = ran.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
    assert ran.returncode == 0, output
    assert f"[ RUN      ] {suite}." in output, output


def test_the_links_own_object_inside_the_program(desktop):
    """The link's object read in the process that serves it, also after its window has
    gone (tests/win32/screen_reader_test.cpp)."""
    run_window_tests(desktop, "ScreenReader")


# What a call on the link's object answers another process once the link's window has
# gone: the object's own answer is RPC_E_DISCONNECTED, but it is disconnected from COM as
# well, so the call never reaches it, and Wine's RPC answers RPC_S_UNKNOWN_IF.
RPC_E_DISCONNECTED = 0x80010108
RPC_S_UNKNOWN_IF = 0x800706B5
LINGER_MS = 5000


@pytest.fixture
def lingering_program(desktop, driver):
    """The program whose process answers calls for a while after its window has gone."""
    program = Program(desktop, driver, os.environ["SHIFTPAD_LINGERING_EXE"],
                      {"SHIFTPAD_LINGER_MS": str(LINGER_MS)})
    try:
        yield program
    finally:
        driver.call("release_accessible")
        program.kill()


def test_the_links_object_held_by_another_process_is_cut_off_with_its_window(lingering_program):
    program = lingering_program
    assert program.driver.call("hold_accessible", f"{CONTROL_IDS['超级链接框1']:x}")["held"]
    live = program.driver.call("held_accessible")
    assert (live["name"], live["name_hr"], live["role_hr"]) == ("软件来自Quorrin论坛", 0, 0)

    program.key("escape")
    wait_for(lambda: not program.window()["class"], 5, 0.05, "the window to go")
    gone = program.driver.call("held_accessible")
    assert program.wait_for_exit(0) is None, "the process ended too soon to tell"
    for call in ("name", "role"):
        assert gone[f"{call}_hr"] == RPC_S_UNKNOWN_IF, (
            f"{call}: {gone[f'{call}_hr']:#x}, where {RPC_E_DISCONNECTED:#x} is the object's "
            "own answer: the call still reached it")
    assert program.wait_for_exit(LINGER_MS / 1000 + 5) == 0
