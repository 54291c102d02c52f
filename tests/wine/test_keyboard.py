"""Keys sent with SendInput, and the focus read with GetGUIThreadInfo: the Tab order both
ways, Enter and F1 doing nothing, and the focus coming back after another window; and
inside the program's process, the focus cues that a Tab shows."""

import pytest

from shiftpad import FOCUS_ORDER
from test_screen_readers import run_window_tests


@pytest.mark.parametrize("key, order", [("tab", FOCUS_ORDER[1:] + FOCUS_ORDER[:1]),
                                        ("shift+tab", FOCUS_ORDER[::-1])],
                         ids=["tab", "shift-tab"])
def test_tab_order_wraps_and_never_reaches_the_link(shared_program, key, order):
    shared_program.click("编辑框1")
    assert shared_program.wait_for_focus("编辑框1") == "编辑框1"
    for expected in order:
        shared_program.key(key)
        assert shared_program.wait_for_focus(expected) == expected, f"after {key}"


def _filled_with_focus_in_the_input_box(program):
    program.set_text("编辑框1", "abc")
    program.set_text("编辑框2", "xyz")
    program.click("编辑框1")
    assert program.wait_for_focus("编辑框1") == "编辑框1"
    return program


def test_enter_and_f1_neither_move_the_focus_nor_run_a_command(shared_program):
    program = _filled_with_focus_in_the_input_box(shared_program)
    program.key("return", "f1", "tab")  # the Tab lands only after the keys before it
    assert program.wait_for_focus("编辑框2") == "编辑框2"
    program.key("tab", "tab")
    assert program.wait_for_focus("按钮2") == "按钮2"
    program.key("return", "f1", "shift+tab")
    assert program.wait_for_focus("按钮1") == "按钮1"
    assert (program.text_of("编辑框1"), program.text_of("编辑框2")) == ("abc", "xyz")


def test_an_edit_box_reached_by_tab_or_shift_tab_has_its_text_selected(shared_program):
    program = _filled_with_focus_in_the_input_box(shared_program)
    program.key("tab", "a")  # replaces the selection
    assert program.wait_for_text("编辑框2", "a") == "a"
    program.key("shift+tab", "backspace")
    assert program.wait_for_text("编辑框1", "") == ""


def test_the_focus_returns_to_its_control_after_another_window_was_active(shared_program):
    program = shared_program
    # Step by step, each wait seeing a change: the other window's activation does not queue
    # behind the keys, so the keys must have landed before it.
    program.click("编辑框2")
    assert program.wait_for_focus("编辑框2") == "编辑框2"
    program.key("tab")
    assert program.wait_for_focus("按钮1") == "按钮1"
    assert program.driver.call("other_window")["foreground"]
    assert program.wait_for_focus(None) is None, "the program kept the focus"
    assert program.driver.call("back_to_window")["foreground"]
    assert program.wait_for_focus("按钮1") == "按钮1"


def test_a_tab_shows_the_focus_cues(desktop):
    """Wine keeps no focus-cue state to read from outside (WM_QUERYUISTATE always answers
    0), so the window's request for it is watched in its own process
    (tests/win32/focus_cues_test.cpp), for a real Tab through the layer and the runtime."""
    run_window_tests(desktop, "FocusCues")
