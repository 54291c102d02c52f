"""The window at 144, 168 and 192 dots per inch, each in a copy of the session's prefix
whose display is set to that DPI: the form scaled by DPI / 96 and centred in screen pixels
(at 168 a pixel away from the form's centred corner scaled), its icons loaded at the
DPI's sizes, and no text cut. Wine has one DPI for all monitors, so a window never
moves to another DPI there: the move's WM_DPICHANGED is sent by the driver."""

import os
import shutil
import subprocess

import pytest

from desktop import SCREEN_SIZE
from driver import Driver, Program, _poll
from ink import assert_ink_inside, dark, not_background, scaled
from shiftpad import CONTROLS, OUTER_SIZE, icon_sizes
from test_window import (ClientArea, _framed_rect,
                         assert_x_shows_the_client_area_where_win32_places_it)

DPIS = (144, 168, 192)
# Capitals, ascenders, descenders and Chinese: the text's full height.
TYPED = "Ejgpq|Q 软件来自"
# Wide enough that hinting moves its width by a few per cent at most.
MEASURED = "Shiftpad 加密解密 scrambles MMMM wwww"
# The font's share of the window's rescale: text widths within this fraction of the scale.
FONT_SCALE_TOLERANCE = 0.06
# The form's large icon; the small one is the title bar's, 16 x 16 at 96 DPI.
LARGE_ICON, SMALL_ICON = 48, 16


@pytest.fixture(scope="module", params=DPIS, ids=lambda dpi: f"dpi-{dpi}")
def scaled_program(request, desktop, exe, artifacts):
    """The program at a DPI, with its own driver in the copied prefix."""
    dpi = request.param
    root = desktop.root / f"dpi-{dpi}"
    root.mkdir()
    wine = None
    try:
        wine = desktop.at_dpi(dpi, root)
        driver = Driver(wine, os.environ["SHIFTPAD_WINE_DRIVER"],
                        artifacts / "wine-logs" / f"driver-dpi-{dpi}.log")
        try:
            program = Program(wine, driver, exe)
            try:
                yield dpi, program
            finally:
                program.kill()
        finally:
            driver.close()
    finally:
        if wine is not None:
            wine.close_prefix()
        shutil.rmtree(root, ignore_errors=True)


def _assert_form_at(program, dpi, corner):
    factor = dpi / 96
    window = program.window()
    assert window["outer"] == [*corner, *(scaled(v, factor) for v in OUTER_SIZE)]
    for name, place in CONTROLS.items():
        assert program.control(name)["place"] == [scaled(v, factor) for v in place], name


def _icon_sizes(program, desktop):
    x_window = desktop.x.create_resource_object("window", program.window()["x11_window"])
    icons = x_window.get_full_property(desktop.x.intern_atom("_NET_WM_ICON"), 0)
    assert icons is not None, "the window has no icon"
    return sorted(icon_sizes(icons.value))


def _expected_icon_sizes(dpi):
    large, small = (size * dpi // 96 for size in (LARGE_ICON, SMALL_ICON))
    return [(small, small), (large, large)]


def test_window_is_the_form_scaled_and_centred(scaled_program, desktop):
    dpi, program = scaled_program
    width, height = (scaled(v, dpi / 96) for v in OUTER_SIZE)
    assert (width, height) == {144: (411, 264), 168: (480, 308), 192: (548, 352)}[dpi]
    _assert_form_at(program, dpi, [(SCREEN_SIZE[0] - width) // 2, (SCREEN_SIZE[1] - height) // 2])
    # Where X shows it: the client area at Win32's place, openbox's frame around it.
    assert_x_shows_the_client_area_where_win32_places_it(program, desktop)


def test_icons_are_loaded_at_the_dpi_sizes(scaled_program, desktop):
    """Wine hands the window's large and small icons to the window manager as they are."""
    dpi, program = scaled_program
    assert _icon_sizes(program, desktop) == _expected_icon_sizes(dpi)


def test_no_text_is_cut(scaled_program, desktop, artifacts):
    dpi, program = scaled_program
    for box in ("编辑框1", "编辑框2"):
        program.set_text(box, TYPED)
    program.move_to("编辑框1", -40, -40)
    x, y, w, h = _framed_rect(program, desktop)
    shot = artifacts / f"shiftpad-wine-dpi-{dpi}.png"
    subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                    str(shot)], check=True, timeout=30)
    print(f"\nscreenshot of the window under Wine at {dpi} DPI: {shot}")
    # Text clipped by its control reaches the control's inside: an edit box's begins past
    # its 2-pixel client edge, a button's past its 1-pixel frame, the link box's at its edge.
    area, factor = ClientArea(desktop, program), dpi / 96
    for box in ("编辑框1", "编辑框2"):
        assert_ink_inside(area, box, factor, dark, 3)
    for button in ("按钮1", "按钮2"):
        assert_ink_inside(area, button, factor, dark, 2)
    assert_ink_inside(area, "超级链接框1", factor, not_background, 1)


def test_a_move_to_another_dpi_rescales_the_window_its_controls_and_icons(program, desktop):
    _assert_form_at(program, 96, program.window()["outer"][:2])
    for dpi, corner in ((144, [100, 50]), (192, [20, 30]), (96, [300, 200])):
        program.dpi_changed(dpi, *corner)
        _assert_form_at(program, dpi, corner)
        expected = _expected_icon_sizes(dpi)
        assert _poll(lambda: _icon_sizes(program, desktop), expected.__eq__, 3) == expected, dpi


def test_a_move_to_another_dpi_rescales_the_font(program):
    """The font handle cannot be read from another process, so the boxes' text widths
    stand in for its size: they scale with it."""
    boxes = ("编辑框1", "编辑框2")
    for box in boxes:
        program.set_text(box, MEASURED)
    at_96 = {box: program.text_width(box) for box in boxes}
    for dpi in (192, 144, 96):
        program.dpi_changed(dpi, 100, 50)
        for box in boxes:
            expected = at_96[box] * dpi / 96
            width = program.text_width(box)
            assert abs(width - expected) <= FONT_SCALE_TOLERANCE * expected, (
                f"{box}'s text is {width} pixels wide at {dpi} DPI, {at_96[box]} at 96")
