"""The ordinary user's path under Wine: real X input through xdotool and the clipboard into
the program's Wine window, read back through Win32."""

import pytest

from scenario_table import BUTTON_OF_CAPTION, CASES, expand, focus_after
from x_input import XInput

TYPED_CASES = ["abc-encrypt", "hello-decrypt", "jiami-encrypt", "chinese-encrypt",
               "empty-decrypt-clears-output"]


@pytest.fixture
def user(desktop, program):
    session = XInput(desktop, program)
    yield session
    session.close()


def test_cases_typed_pasted_and_clicked(program, user):
    cases = {case["id"]: case for case in CASES}
    for case_id in TYPED_CASES:
        case = cases[case_id]
        text, expected = expand(case["input"]), expand(case["expected"])
        assert user.fill("编辑框1", text) == text, case_id
        user.fill("编辑框2", case.get("output_before", "#"))
        user.click(BUTTON_OF_CAPTION[case["button"]])
        assert program.wait_for_text("编辑框2", expected) == expected, case_id
        assert program.wait_for_focus(focus_after(case)) == focus_after(case), case_id


def test_space_on_a_focused_button_runs_its_command(program, user):
    user.fill("编辑框1", "abc")
    for tabs, button, expected in [(2, "按钮1", "```"), (3, "按钮2", "bdf")]:
        user.click("编辑框1")
        user.key(*["Tab"] * tabs)
        assert program.wait_for_focus(button) == button
        user.key("space")
        assert program.wait_for_text("编辑框2", expected) == expected
        assert program.focus() == button


def test_escape_closes_with_exit_code_0(program, user):
    user.fill("编辑框1", "abc")
    user.key("Escape")
    assert program.wait_for_exit(5) == 0


def test_the_close_box_of_the_frame_closes_with_exit_code_0(program, user):
    user.fill("编辑框1", "abc")
    user.click_close_box()
    assert program.wait_for_exit(5) == 0
