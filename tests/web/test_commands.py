"""The scenario table, shared with the desktop suites: each case puts its input into the
input box, clicks its button with the mouse and reads the output box and the focus."""

import pytest

from scenario_table import BUTTON_OF_CAPTION, CASES, describe, expand, focus_after

MARKER = "#"


@pytest.fixture(scope="module")
def shared_page(browser):
    from conftest import page_url
    from page import Page
    return Page(browser, page_url("SHIFTPAD_PAGE")).open()


@pytest.mark.parametrize("case", CASES, ids=[case["id"] for case in CASES])
def test_scenario(shared_page, case):
    app = shared_page
    text, expected = expand(case["input"]), expand(case["expected"])
    button = BUTTON_OF_CAPTION[case["button"]]

    if case.get("input_via") == "copy_back":
        app.copy_output_to_input()
        shown = app.text_of("编辑框1")
    else:
        shown = app.fill("编辑框1", text)
    assert shown == text, f"the input box shows {describe(shown)}, not {describe(text)}"
    if "output_before" in case:
        app.fill("编辑框2", case["output_before"])
    elif app.text_of("编辑框2") == expected:
        app.fill("编辑框2", MARKER)  # so that the click is seen to write

    app.click(button)
    shown = app.text_of("编辑框2")
    assert shown == expected, \
        f"the output box shows {describe(shown)}, not {describe(expected)}"
    focus = focus_after(case)
    assert app.focus() == focus
    assert app.text_of("编辑框1") == text, "the command changed the input box"
