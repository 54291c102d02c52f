"""A text allocation that fails inside a command, in the build whose allocator refuses
blocks from a given size on: the runtime's message owned by the window, no command and no
close while it is up, then the end with exit code -1 without the exit step."""

from desktop import holds_for, wait_for
from x_input import XInput

ALLOCATION_MESSAGE = "Out of memory: a block of memory could not be allocated."
FATAL_EXIT_CODE = 0xFFFFFFFF  # -1 as a 32-bit exit code
BLOCK_SIZE = 64  # typing a short text works; a read of a longer one fails
KEPT_OUTPUT = "kept"
MARKER = r"C:\shiftpad-test\exit-marker.txt"


def _start(failing_program, desktop):
    marker = desktop.unix_path(MARKER)
    marker.unlink(missing_ok=True)
    return failing_program(BLOCK_SIZE, {"SHIFTPAD_EXIT_MARKER": MARKER}), marker


def _bring_up_the_message(program):
    """A read of a text too long for the allocator: the message, moved aside, since it
    sits over the window at first."""
    program.set_text("编辑框1", "x" * BLOCK_SIZE)
    program.click("按钮2")
    box = wait_for(program.message_box, 5, 0.05, "the runtime's error message")
    assert box["text"] == ALLOCATION_MESSAGE
    program.driver.call("move_message_box", 700, 560)
    return box


def test_a_failed_allocation_shows_the_message_blocks_clicks_and_ends_with_minus_one(
        failing_program, desktop):
    program, marker = _start(failing_program, desktop)
    # Below the allocator's limit the commands work as usual.
    program.set_text("编辑框1", "abc")
    program.click("按钮2")
    assert program.wait_for_text("编辑框2", "bdf") == "bdf"
    program.set_text("编辑框2", KEPT_OUTPUT)

    box = _bring_up_the_message(program)
    assert box["owned_by_window"], "the message box is not the window's"

    # While it is up, neither button runs its command (a second failed read would end the
    # process at once).
    for button in ("按钮2", "按钮1"):
        program.click(button)
        assert holds_for(0.3, lambda: program.wait_for_exit(0) is None), \
            f"a click on {button} ended the process"
        assert program.text_of("编辑框2") == KEPT_OUTPUT, f"a click on {button} wrote the output"
    box = program.message_box()
    assert box is not None and box["text"] == ALLOCATION_MESSAGE, "the message box went away"

    program.click_screen(*box["ok_centre"])
    assert program.wait_for_exit(5) == FATAL_EXIT_CODE
    assert not marker.exists(), f"the exit path ran: {marker.read_text()!r}"


def test_a_close_while_the_message_is_up_neither_takes_it_away_nor_changes_the_exit(
        failing_program, desktop):
    """The window is disabled under its message, but a close still reaches it: WM_CLOSE
    from another program. (The frame's close box too, on Windows; Wine ignores it for a
    disabled window.) Closing the window would take its message with it."""
    program, marker = _start(failing_program, desktop)
    _bring_up_the_message(program)
    XInput(desktop, program).click_close_box()
    assert program.post_close()
    assert holds_for(0.5, lambda: program.wait_for_exit(0) is None), "a close ended the process"
    box = program.message_box()
    assert box is not None and box["text"] == ALLOCATION_MESSAGE, "the message box went away"
    assert program.window()["title"], "the window went away"

    program.click_screen(*box["ok_centre"])
    assert program.wait_for_exit(5) == FATAL_EXIT_CODE
    assert not marker.exists(), f"the exit path ran: {marker.read_text()!r}"


def test_a_close_runs_the_exit_step_and_the_exit_handlers(failing_program, desktop):
    """The other side of the marker: it does show an exit that goes the normal way."""
    program, marker = _start(failing_program, desktop)
    program.key("escape")
    assert program.wait_for_exit(5) == 0
    assert marker.read_text() == "exit step\nexit handlers\n"
