"""The scenario table shared with the Linux suite, through real clicks: each case writes its
input into the input box with WM_SETTEXT, clicks its button with SendInput, and reads the
output box with WM_GETTEXT and the focus with GetGUIThreadInfo. One start serves them all."""

import pytest

from scenario_table import BUTTON_OF_CAPTION, CASES, describe, expand, focus_after

MARKER = "#"


@pytest.mark.parametrize("case", CASES, ids=[case["id"] for case in CASES])
def test_scenario(shared_program, case):
    program = shared_program
    text, expected = expand(case["input"]), expand(case["expected"])
    long_text = len(text) > 1000

    program.set_text("编辑框1", text)
    if "output_before" in case:
        program.set_text("编辑框2", case["output_before"])
    elif program.text_of("编辑框2") == expected:
        program.set_text("编辑框2", MARKER)  # so that the click is seen to write

    program.click(BUTTON_OF_CAPTION[case["button"]])
    shown = program.wait_for_text("编辑框2", expected, timeout=30 if long_text else 5)
    assert shown == expected, f"the output box shows {describe(shown)}, not {describe(expected)}"
    assert program.wait_for_focus(focus_after(case)) == focus_after(case)
    assert program.text_of("编辑框1") == text, "the command changed the input box"
