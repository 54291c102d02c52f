"""The scenario table, shared with the Windows suite: each case puts its input into the
input box, clicks its button with the mouse and reads the output box and the focus."""

import pytest

from scenario_table import BUTTON_OF_CAPTION, CASES, describe, expand, focus_after

MARKER = "#"


@pytest.mark.parametrize("case", CASES, ids=[case["id"] for case in CASES])
def test_scenario(shared_app, case):
    app = shared_app
    text, expected = expand(case["input"]), expand(case["expected"])
    button = BUTTON_OF_CAPTION[case["button"]]
    long_text = len(text) > 1000

    if case.get("input_via") == "copy_back":
        app.copy_output_to_input()
        shown = app.wait_for_text("编辑框1", text, timeout=20 if long_text else 5)
    else:
        shown = app.fill("编辑框1", text)
    assert shown == text, f"the input box shows {describe(shown)}, not {describe(text)}"
    if "output_before" in case:
        app.fill("编辑框2", case["output_before"])
    elif app.text_of("编辑框2") == expected:
        app.fill("编辑框2", MARKER)  # so that the click is seen to write

    app.click(button)
    shown = app.wait_for_text("编辑框2", expected, timeout=30 if long_text else 5)
    assert shown == expected, \
        f"the output box shows {describe(shown)}, not {describe(expected)}"
    focus = focus_after(case)
    assert app.wait_for_focus(focus) == focus
    assert app.text_of("编辑框1") == text, "the command changed the input box"
