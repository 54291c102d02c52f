"""How the program ends under Wine: Esc with exit code 0, and a quit message posted to its
UI thread from outside with that message's code."""

import time

import pytest


@pytest.mark.parametrize("tabs", [0, 3], ids=["in-input-box", "on-encrypt-button"])
def test_escape_closes_with_exit_code_0_whatever_has_the_focus(program, tabs):
    program.set_text("编辑框1", "abc")
    program.set_text("编辑框2", "xyz")
    program.key(*["tab"] * tabs)
    program.key("escape")
    assert program.wait_for_exit(5) == 0


def test_shift_escape_does_not_close(program):
    program.key("shift+escape")
    time.sleep(0.3)
    assert program.wait_for_exit(0) is None
    assert program.window()["title"], "the window went away"


@pytest.mark.parametrize("code", [7, 0xBEEF])
def test_a_quit_message_posted_to_the_ui_thread_ends_with_its_code(program, code):
    assert program.post_quit(code)
    assert program.wait_for_exit(5) == code
