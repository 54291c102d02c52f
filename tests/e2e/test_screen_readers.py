"""The window as a screen reader reads it over AT-SPI: every control by role and name, top
down, the edit boxes' whole text, and a link that assistive technology can press although
the keyboard never reaches it."""

import time

import pytest

from desktop import wait_for
from shiftpad import CONTROLS, FORUM_ADDRESS, TITLE, wait_for_link_colour

# The window's children as a screen reader walks them, with the control each one must be.
READING_ORDER = [
    ("编辑框1", "text", "输入"),
    ("按钮1", "push button", "解密"),
    ("按钮2", "push button", "加密"),
    ("编辑框2", "text", "输出"),
    ("超级链接框1", "link", "软件来自Quorrin论坛"),
]
SETTLE = 1.0  # seconds to make sure a second browser start would have been recorded
# Orca speaks a box's text run by run: a run that misses a character silences it.
BOX_TEXTS = ["abc", "软件来自", "x"]


def _frame(app):
    import atspi_view  # needs the session's bus in the environment
    return atspi_view.frame_of(app.controls.app)


def _link(app):
    import atspi_view
    links = [node for node in atspi_view.children(_frame(app)) if node.getRoleName() == "link"]
    assert len(links) == 1, "the window has no link, or more than one"
    return links[0]


def _client_extents(app, node):
    import pyatspi
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = app.client_origin()
    return extents.x - x, extents.y - y, extents.width, extents.height


def test_the_window_reads_top_down_and_names_every_control(shared_app):
    import atspi_view
    frame = _frame(shared_app)
    assert (frame.getRoleName(), frame.name) == ("frame", TITLE)
    children = atspi_view.children(frame)
    assert [(node.getRoleName(), node.name) for node in children] == \
        [(role, name) for _, role, name in READING_ORDER]
    for index, (node, (control, _, name)) in enumerate(zip(children, READING_ORDER)):
        assert node.getIndexInParent() == index, name
        assert _client_extents(shared_app, node) == CONTROLS[control], name


def test_a_screen_reader_presses_the_link_and_it_opens_the_forum_once(shared_app, desktop):
    import pyatspi
    app = shared_app
    desktop.clear_browser_calls()
    app.move_to(5, 5)  # off the link, so that its visited colour shows at once
    wait_for_link_colour(app, "red")
    link = _link(app)
    assert not link.getState().contains(pyatspi.STATE_FOCUSABLE)
    assert not link.getState().contains(pyatspi.STATE_VISITED)
    action = link.queryAction()
    assert [action.getName(i) for i in range(action.nActions)] == ["Jump"]

    assert action.doAction(0)
    wait_for(desktop.browser_calls, 10, 0.05, "the browser to be started")
    time.sleep(SETTLE)
    assert desktop.browser_calls() == [[FORUM_ADDRESS]]
    wait_for_link_colour(app, "dark red")
    link.clearCache()
    assert link.getState().contains(pyatspi.STATE_VISITED)
    assert app.focused() == "编辑框1", "the press moved the keyboard focus"


def _attribute_runs(node, length):
    """(offset, start, end) of the run each of the two AT-SPI calls gives at every offset."""
    text = node.queryText()
    runs = []
    for offset in range(length + 1):
        for _, start, end in (text.getAttributeRun(offset), text.getAttributes(offset)):
            runs.append((offset, start, end))
    return runs


# Last in the module: filling the boxes moves the focus that the tests above expect unmoved.
@pytest.mark.parametrize("box", ["编辑框1", "编辑框2"])
@pytest.mark.parametrize("text", BOX_TEXTS)
def test_the_text_runs_of_a_box_cover_its_whole_text(shared_app, box, text):
    assert shared_app.fill(box, text) == text
    length = len(text)
    runs = _attribute_runs(shared_app.controls.by_name[box], length)
    for offset, start, end in runs:
        if offset < length:
            assert start <= offset < end <= length, f"the run at {offset} is {start}-{end}"
        else:  # at the end: the run that ends there
            assert 0 <= start < end == length, f"the run at the end is {start}-{end}"
    covered = {i for _, start, end in runs for i in range(start, end)}
    assert covered == set(range(length)), f"the runs {runs} leave out characters"
