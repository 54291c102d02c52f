"""The window as Win32 shows it to another program: place, styles, title, controls."""

import subprocess

from desktop import SCREEN_SIZE, screen_pixels, wait_for
from ink import assert_ink_inside, dark
from shiftpad import CONTROLS, OUTER_SIZE, TITLE, icon_sizes

# winuser.h
WS_POPUP, WS_CHILD, WS_VISIBLE, WS_DISABLED = 0x80000000, 0x40000000, 0x10000000, 0x08000000
WS_CLIPCHILDREN, WS_CAPTION, WS_SYSMENU = 0x02000000, 0x00C00000, 0x00080000
WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_TABSTOP = 0x40000, 0x20000, 0x10000, 0x10000
WS_EX_DLGMODALFRAME, WS_EX_CLIENTEDGE, WS_EX_APPWINDOW, WS_EX_TOPMOST = 0x1, 0x200, 0x40000, 0x8
ES_CENTER, ES_RIGHT, ES_MULTILINE, ES_UPPERCASE, ES_LOWERCASE = 0x1, 0x2, 0x4, 0x8, 0x10
ES_PASSWORD, ES_AUTOHSCROLL, ES_NOHIDESEL, ES_READONLY, ES_NUMBER = 0x20, 0x80, 0x100, 0x800, 0x2000
BS_TYPEMASK, BS_PUSHBUTTON = 0xF, 0x0
LIFTED_LIMIT = 0x7FFFFFFE

CLASSES = {"编辑框1": "Edit", "编辑框2": "Edit", "按钮1": "Button", "按钮2": "Button",
           "超级链接框1": "ShiftpadHyperlink"}
TEXTS = {"编辑框1": "", "编辑框2": "", "按钮1": "解密", "按钮2": "加密",
         "超级链接框1": "软件来自Quorrin论坛"}


def _has(value, bits):
    return value & bits == bits


def test_outer_rectangle_is_274_by_176_centred_on_the_screen(shared_program):
    window = shared_program.window()
    width, height = window["screen"]
    assert (width, height) == SCREEN_SIZE
    expected = [(width - OUTER_SIZE[0]) // 2, (height - OUTER_SIZE[1]) // 2, *OUTER_SIZE]
    assert expected == [375, 296, 274, 176]
    assert window["outer"] == expected


def test_title_class_and_fixed_dialog_frame(shared_program):
    window = shared_program.window()
    assert window["title"] == TITLE
    assert window["class"] == "ShiftpadWindow"
    style, exstyle = window["style"], window["exstyle"]
    assert _has(style, WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_VISIBLE)
    for bit in (WS_POPUP, WS_CHILD, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_DISABLED):
        assert not style & bit, f"style bit {bit:#x} is set"
    assert _has(exstyle, WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW)
    assert not exstyle & WS_EX_TOPMOST


def test_controls_classes_texts_and_places_in_the_client_area(shared_program):
    client_w, client_h = shared_program.window()["client_size"]
    for name, (x, y, w, h) in CONTROLS.items():
        control = shared_program.control(name)
        assert (control["class"], control["text"]) == (CLASSES[name], TEXTS[name]), name
        assert control["place"] == [x, y, w, h], name
        assert x + w <= client_w and y + h <= client_h, f"{name} is cut off by the frame"


def test_control_styles(shared_program):
    for name in ("编辑框1", "编辑框2"):
        control = shared_program.control(name)
        style = control["style"]
        assert _has(style, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL), name
        for bit in (ES_CENTER, ES_RIGHT, ES_MULTILINE, ES_UPPERCASE, ES_LOWERCASE, ES_PASSWORD,
                    ES_NOHIDESEL, ES_READONLY, ES_NUMBER, WS_DISABLED):
            assert not style & bit, f"{name}: style bit {bit:#x} is set"
        assert _has(control["exstyle"], WS_EX_CLIENTEDGE), name
    for name in ("按钮1", "按钮2"):
        style = shared_program.control(name)["style"]
        assert _has(style, WS_CHILD | WS_VISIBLE | WS_TABSTOP), name
        assert style & BS_TYPEMASK == BS_PUSHBUTTON, f"{name} is not a plain push button"
        assert not style & WS_DISABLED, name
    link = shared_program.control("超级链接框1")["style"]
    assert _has(link, WS_CHILD | WS_VISIBLE) and not link & (WS_TABSTOP | WS_DISABLED)


def test_the_edit_boxes_have_no_length_limit_of_their_own(shared_program):
    for name in ("编辑框1", "编辑框2"):
        assert shared_program.control(name)["limit"] == LIFTED_LIMIT, name


def test_the_focus_is_in_the_input_box_at_start_on_the_main_thread(shared_program):
    assert shared_program.focus_at_start == "编辑框1"
    assert shared_program.window_thread == shared_program.main_thread


def assert_x_shows_the_client_area_where_win32_places_it(program, desktop):
    window = program.window()
    x_window = desktop.x.create_resource_object("window", window["x11_window"])
    origin = desktop.x.screen().root.translate_coords(x_window, 0, 0)
    geometry = x_window.get_geometry()
    assert [origin.x, origin.y] == window["client_origin"]
    assert [geometry.width, geometry.height] == window["client_size"]


def test_the_wine_window_sits_where_win32_places_its_client_area(shared_program, desktop):
    """The X screen is read at Win32's screen coordinates below; openbox's frame is drawn
    around the client area, which keeps its place."""
    assert_x_shows_the_client_area_where_win32_places_it(shared_program, desktop)


def test_the_window_shows_the_48_by_48_icon(shared_program, desktop):
    """Wine hands the window's big and small icons to the window manager."""
    x_window = desktop.x.create_resource_object("window", shared_program.window()["x11_window"])
    icons = x_window.get_full_property(desktop.x.intern_atom("_NET_WM_ICON"), 0)
    assert icons is not None, "the window has no icon"
    assert (48, 48) in icon_sizes(icons.value)


class ClientArea:
    """The window's client area on the X screen, where Win32 places it."""

    def __init__(self, desktop, program):
        self.root = desktop.x.screen().root
        self.origin = program.window()["client_origin"]

    def pixels(self, client_rect):
        x, y, w, h = client_rect
        return screen_pixels(self.root, self.origin[0] + x, self.origin[1] + y, w, h)


def _framed_rect(program, desktop):
    """The window with openbox's frame, on the X screen."""
    window = program.window()
    x_window = desktop.x.create_resource_object("window", window["x11_window"])
    extents = x_window.get_full_property(desktop.x.intern_atom("_NET_FRAME_EXTENTS"), 0)
    left, right, top, bottom = extents.value if extents else (0, 0, 0, 0)
    (x, y), (w, h) = window["client_origin"], window["client_size"]
    return x - left, y - top, w + left + right, h + top + bottom


def red(pixel):
    r, g, b = pixel
    return r > 150 and g < 90 and b < 90


def test_screenshot_of_the_window(shared_program, desktop, artifacts):
    """The window as a user sees it after a click of 加密, kept for a look, and read: the
    whole frame in the picture, every control's text whole inside its control, the link
    red."""
    shared_program.set_text("编辑框1", "软件来自Quorrin论坛")
    shared_program.click("按钮2")
    wait_for(lambda: shared_program.text_of("编辑框2") != "", 5, what="the output box to fill")
    shared_program.move_to("编辑框1", -40, -40)
    x, y, w, h = _framed_rect(shared_program, desktop)
    shot = artifacts / "shiftpad-wine.png"
    subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                    str(shot)], check=True, timeout=30)
    print(f"\nscreenshot of the window under Wine: {shot}")
    size = subprocess.run(["identify", "-format", "%w %h", str(shot)], check=True,
                          capture_output=True, text=True, timeout=30).stdout
    assert tuple(map(int, size.split())) == (w, h)
    area = ClientArea(desktop, shared_program)
    for box in ("编辑框1", "编辑框2"):
        assert_ink_inside(area, box, 1, dark, 3)
    for button in ("按钮1", "按钮2"):
        assert_ink_inside(area, button, 1, dark, 2)
    assert_ink_inside(area, "超级链接框1", 1, red, 1)
