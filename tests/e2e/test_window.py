"""The window as the X server and the window manager see it."""

import subprocess
import time

import pytest

from conftest import _log_path, separate_desktop
from desktop import SCREEN_SIZE, WINDOW_MANAGERS, wait_for
from shiftpad import CONTROLS, FOCUS_ORDER, OUTER_SIZE, TITLE, icon_sizes, mapped, xdotool

# Motif hints: flags, functions, decorations (see MwmUtil.h).
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 1 << 0, 1 << 1
MWM_FUNC_ALL, MWM_FUNC_MOVE = 1 << 0, 1 << 2
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 1 << 3, 1 << 4, 1 << 5
MWM_DECOR_ALL, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 1 << 0, 1 << 5, 1 << 6


def _granted(mask, all_bit, bit):
    """Motif's rule: with the ALL bit set, the other bits name what is taken away."""
    return bool(mask & all_bit) != bool(mask & bit)


CENTRED_OUTER_RECT = ((SCREEN_SIZE[0] - OUTER_SIZE[0]) // 2,
                      (SCREEN_SIZE[1] - OUTER_SIZE[1]) // 2, *OUTER_SIZE)


def _settled(measure, expected, timeout=3.0, hold=0.3):
    """Polls measure() until it gives expected and still does hold seconds later; returns
    the last value it gave, expected or not."""
    deadline, since = time.monotonic() + timeout, None
    while True:
        value, now = measure(), time.monotonic()
        since = (since or now) if value == expected else None
        if (since is not None and now - since >= hold) or now > deadline:
            return value
        time.sleep(0.02)


def _assert_outer_rect(app, expected):
    """The frame window's rectangle, and where the window manager reports its extents the
    client's rectangle grown by them, both exactly expected."""
    assert _settled(app.frame_rect, expected) == expected
    if app.frame_extents() is not None:
        assert app.outer_rect() == expected


def test_outer_rectangle_is_274_by_176_centred_on_the_screen(framed_app):
    assert CENTRED_OUTER_RECT == (375, 296, 274, 176)
    _assert_outer_rect(framed_app, CENTRED_OUTER_RECT)


@pytest.mark.parametrize("window_manager", WINDOW_MANAGERS)
def test_a_window_manager_started_after_the_window_frames_it_centred(window_manager, exe,
                                                                     artifacts, request):
    """As in a session that starts its programs before the window manager, or a user who
    replaces the window manager: the window is framed while it is up."""
    with separate_desktop(None) as desktop, \
            mapped(desktop, exe, _log_path(artifacts, request.node.name)) as app:
        _assert_outer_rect(app, CENTRED_OUTER_RECT)
        desktop.start_window_manager(window_manager)
        wait_for(lambda: app.window.query_tree().parent != app.root, 5,
                 what=f"{window_manager} to frame the window")
        _assert_outer_rect(app, CENTRED_OUTER_RECT)


def test_a_frame_changed_after_mapping_is_corrected_in_place(own_openbox_app):
    app = own_openbox_app
    _assert_outer_rect(app, CENTRED_OUTER_RECT)
    before = app.frame_extents()
    app.desktop.set_openbox_theme("Onyx")
    after = wait_for(lambda: app.frame_extents() != before and app.frame_extents(), 5,
                     what="openbox to draw the new theme's frame")
    assert after == (2, 2, 19, 2)  # Clearlooks: 1, 1, 20, 1
    _assert_outer_rect(app, CENTRED_OUTER_RECT)


def test_a_window_the_user_moved_keeps_its_place_when_the_frame_changes(own_openbox_app,
                                                                        monkeypatch):
    app = own_openbox_app
    _assert_outer_rect(app, CENTRED_OUTER_RECT)
    monkeypatch.setenv("DISPLAY", app.desktop.display_name)  # for xdotool
    x, y, w, h = CENTRED_OUTER_RECT
    left, _, top, _ = app.frame_extents()
    grab = (x + left + 60, y + top // 2)  # on the title, left of the buttons
    _drag(grab, (grab[0] - 100, grab[1] + 40))
    moved = (x - 100, y + 40, w, h)
    _assert_outer_rect(app, moved)
    before = app.frame_extents()
    app.desktop.set_openbox_theme("Onyx")
    wait_for(lambda: app.frame_extents() != before, 5,
             what="openbox to draw the new theme's frame")
    _assert_outer_rect(app, moved)


def test_a_wayland_session_with_xwayland_gets_the_window_centred_on_x(desktop, exe, artifacts):
    wayland = {"QT_QPA_PLATFORM": None, "XDG_SESSION_TYPE": "wayland",
               "WAYLAND_DISPLAY": "wayland-shiftpad-test"}
    log = artifacts / "e2e-logs" / "wayland-session.log"
    log.unlink(missing_ok=True)
    with mapped(desktop, exe, log, wayland) as app:
        _assert_outer_rect(app, CENTRED_OUTER_RECT)
    # Qt tries Wayland first in such a session, and falls back to X here only because no
    # compositor runs and its Wayland backend may not be installed.
    assert "wayland" not in log.read_text(errors="replace").lower()


def test_title_icon_and_fixed_frame_hints(app):
    assert bytes(app.property("_NET_WM_NAME")).decode("utf-8") == TITLE

    hints = app.window.get_wm_normal_hints()
    client = app.client_size()
    assert (hints.min_width, hints.min_height) == client
    assert (hints.max_width, hints.max_height) == client

    motif = app.property("_MOTIF_WM_HINTS")
    assert motif is not None, "no _MOTIF_WM_HINTS: a window manager would offer min/max"
    flags, functions, decorations = motif[0], motif[1], motif[2]
    if flags & MWM_HINTS_FUNCTIONS:
        assert _granted(functions, MWM_FUNC_ALL, MWM_FUNC_MOVE)
        assert _granted(functions, MWM_FUNC_ALL, MWM_FUNC_CLOSE)
        # Qt always asks for MWM_FUNC_RESIZE; the size hints above keep the size fixed.
        for bit in (MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE):
            assert not _granted(functions, MWM_FUNC_ALL, bit), f"function {bit:#x} offered"
    assert flags & MWM_HINTS_DECORATIONS, "decorations are left to the window manager"
    for bit in (MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE):
        assert not _granted(decorations, MWM_DECOR_ALL, bit), f"decoration {bit:#x} asked"

    actions = {app.x.get_atom_name(a) for a in app.property("_NET_WM_ALLOWED_ACTIONS")}
    assert "_NET_WM_ACTION_CLOSE" in actions and "_NET_WM_ACTION_MOVE" in actions
    assert not actions & {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                          "_NET_WM_ACTION_MAXIMIZE_VERT"}

    state = {app.x.get_atom_name(a) for a in app.property("_NET_WM_STATE") or []}
    assert not state & {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_ABOVE"}
    # The 48 x 48 image, and the drawing for the sizes of a scaled desktop, which follows
    # the window's first paint.
    sizes = wait_for(lambda: _drawn_icon_sizes(app), 3, 0.05, "the drawn icon sizes")
    assert (48, 48) in sizes


def _drawn_icon_sizes(app):
    sizes = icon_sizes(app.property("_NET_WM_ICON") or [])
    return sizes if (96, 96) in sizes and (128, 128) in sizes else None


def _drag(start, end, steps=5):
    """Presses at start, moves to end in steps and releases, at a human pace."""
    (x0, y0), (x1, y1) = start, end
    moves = []
    for i in range(1, steps + 1):
        moves += ["mousemove", str(x0 + (x1 - x0) * i // steps),
                  str(y0 + (y1 - y0) * i // steps), "sleep", "0.03"]
    xdotool("mousemove", str(x0), str(y0), "sleep", "0.05", "mousedown", "1", "sleep", "0.05",
            *moves, "sleep", "0.05", "mouseup", "1", "sleep", "0.05")


def test_title_bar_drag_moves_the_window_but_the_corner_does_not_resize_it(app):
    x, y, w, h = app.outer_rect()
    left, _, top, _ = app.frame_extents()
    _drag((x + w - 1, y + h - 1), (x + w + 40, y + h + 30))
    assert wait_for(lambda: app.outer_rect()[2:] == (w, h), 1, what="the size to stay")
    grab = (x + left + 60, y + top // 2)  # on the title, left of the buttons
    _drag(grab, (grab[0] - 100, grab[1] + 40))
    moved = wait_for(lambda: app.outer_rect()[:2] == (x - 100, y + 40) and app.outer_rect(),
                     3, what="the window to follow the drag")
    assert moved[2:] == (w, h)


def test_screenshot_of_the_window(app, artifacts):
    app.fill("编辑框1", "软件来自Quorrin论坛")
    app.click("按钮2")
    wait_for(lambda: app.text_of("编辑框2") != "", 5, what="the output box to fill")
    app.move_to(5, 5)
    x, y, w, h = app.outer_rect()
    shot = artifacts / "shiftpad-window.png"
    subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                    str(shot)], check=True, timeout=30)
    print(f"\nscreenshot of the window: {shot}")
    assert shot.stat().st_size > 0


def test_controls_sit_at_their_places_in_the_client_area(app):
    client_w, client_h = app.client_size()
    origin_x, origin_y = app.client_origin()
    for name in FOCUS_ORDER:
        x, y, w, h = CONTROLS[name]
        assert x + w <= client_w and y + h <= client_h, f"{name} is cut off by the frame"
        extents = app.controls.extents(name)
        assert (extents.x - origin_x, extents.y - origin_y, extents.width, extents.height) \
            == (x, y, w, h), name

