"""The hyperlink line under Wine: its colours on the X screen as the pointer comes and goes,
its cursor, and the address it hands over, to the shell or, when the shell cannot open it,
to the command registered for web pages. The prefix's only browser is the test's recorder."""

import time

import pytest
from Xlib import X

from desktop import wait_for
from shiftpad import CONTROLS, FORUM_ADDRESS
from wine_desktop import RECORDER_WINDOWS_PATH, registry_file

LINK_SIZE = CONTROLS["超级链接框1"][2:]
COLOURS = {"red": (255, 0, 0), "blue": (49, 106, 197), "dark red": (128, 0, 0)}
SETTLE = 1.0  # seconds in which a second start of the browser would have been recorded
# ShellExecuteW fills the address into the protocol's "%1"; the fallback cuts the command
# line before its quoted placeholder and appends a blank and the address, unquoted.
SHELL_LINE = f'"{RECORDER_WINDOWS_PATH}" "{FORUM_ADDRESS}"'
FALLBACK_LINE = f'"{RECORDER_WINDOWS_PATH}"  {FORUM_ADDRESS}'


def _pixels(desktop, rect):
    x, y, w, h = rect
    data = desktop.x.screen().root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data
    return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]


def _colour_shown(program, desktop):
    """The one link colour that the text is drawn in, or None while it is unclear."""
    counts = dict.fromkeys(COLOURS, 0)
    for pixel in _pixels(desktop, program.control("超级链接框1")["screen"]):
        for name, rgb in COLOURS.items():
            if max(abs(a - b) for a, b in zip(pixel, rgb)) <= 24:
                counts[name] += 1
    shown = [name for name, count in counts.items() if count >= 5]
    return shown[0] if len(shown) == 1 else None


def _wait_for_colour(program, desktop, name):
    wait_for(lambda: _colour_shown(program, desktop) == name, 3, 0.05,
             f"the link text to turn {name}")


def _cursor_image(desktop):
    desktop.x.xfixes_query_version()
    image = desktop.x.xfixes_get_cursor_image(desktop.x.screen().root)
    return image.width, image.height, image.xhot, image.yhot, list(image.cursor_image)


def _move_off(program):
    program.move_to("超级链接框1", LINK_SIZE[0] // 2, LINK_SIZE[1] + 20)


@pytest.fixture
def recorder(desktop):
    desktop.clear_recorded_command_lines()
    desktop.clear_browser_calls()
    yield desktop
    # Nothing may have reached the Linux desktop's browser.
    assert desktop.browser_calls() == []
    assert not desktop.guard_log.exists()


def test_hover_turns_the_text_blue_until_the_pointer_leaves(shared_program, desktop):
    program = shared_program
    _wait_for_colour(program, desktop, "red")
    program.move_to("超级链接框1", LINK_SIZE[0] // 2, LINK_SIZE[1] // 2)
    _wait_for_colour(program, desktop, "blue")
    program.move_to("超级链接框1", LINK_SIZE[0] - 1, LINK_SIZE[1] - 1)  # the last pixel inside
    time.sleep(0.2)
    assert _colour_shown(program, desktop) == "blue"
    program.move_to("超级链接框1", LINK_SIZE[0], LINK_SIZE[1] // 2)  # the right edge is outside
    _wait_for_colour(program, desktop, "red")


def test_the_pointer_over_the_link_is_the_systems_hand(shared_program, desktop):
    """Wine keeps cursor handles per process, so the hand is compared as the X server shows
    it: over the driver's own window, whose class cursor is the system's hand."""
    program = shared_program
    assert program.driver.call("other_window")["foreground"]
    program.driver.call("point_at_other_window")
    hand = _cursor_image(desktop)
    assert program.driver.call("back_to_window")["foreground"]
    program.move_to("编辑框1", 30, 10)
    wait_for(lambda: _cursor_image(desktop) != hand, 3, 0.05, "the edit box's cursor")
    program.move_to("超级链接框1", LINK_SIZE[0] // 2, LINK_SIZE[1] // 2)
    wait_for(lambda: _cursor_image(desktop) == hand, 3, 0.05, "the hand over the link")
    _move_off(program)


def test_a_click_hands_the_address_to_the_shell_and_turns_the_text_dark_red(
        shared_program, desktop, recorder):
    program = shared_program
    program.click("超级链接框1")
    wait_for(recorder.recorded_command_lines, 10, 0.05, "the recorder to be started")
    time.sleep(SETTLE)
    assert recorder.recorded_command_lines() == [SHELL_LINE]
    assert _colour_shown(program, desktop) == "blue", "not blue while the pointer is on it"
    _move_off(program)
    _wait_for_colour(program, desktop, "dark red")


@pytest.mark.parametrize("web_pages, recorded, colour",
                         [(True, [FALLBACK_LINE], "dark red"), (False, [], "red")],
                         ids=["registered-command", "nothing-registered"])
def test_when_the_shell_cannot_open_it_the_web_page_command_gets_it(
        shared_program, desktop, recorder, web_pages, recorded, colour):
    program = shared_program
    # Without the protocols' keys ShellExecuteW fails (SE_ERR_NOASSOC) for an https address.
    desktop.import_registry(registry_file(protocols=(), web_pages=web_pages))
    try:
        program.click("超级链接框1")
        if recorded:
            wait_for(recorder.recorded_command_lines, 10, 0.05, "the recorder to be started")
        time.sleep(SETTLE)
        assert recorder.recorded_command_lines() == recorded
        _move_off(program)
        _wait_for_colour(program, desktop, colour)
    finally:
        desktop.import_registry(registry_file())
