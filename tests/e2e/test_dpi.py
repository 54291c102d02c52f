"""The window on a desktop that scales: Qt's own scaling, and larger fonts with Qt's
scaling off. Its outer rectangle is the form's 274 x 176 at the desktop's scale, centred,
and no text is cut."""

import subprocess

import pytest

from conftest import _log_path, separate_desktop
from desktop import SCREEN_SIZE, WINDOW_MANAGERS
from ink import assert_ink_inside, dark, not_background, scaled
from shiftpad import CONTROLS, OUTER_SIZE, mapped
from test_window import _settled

# How a desktop scales: (Xft.dpi, environment, device pixels per form pixel).
SCALINGS = {
    "qt-scale-1.5": (None, {"QT_SCALE_FACTOR": "1.5"}, 1.5),
    "qt-scale-2": (None, {"QT_SCALE_FACTOR": "2"}, 2),
    "xft-144": (144, {}, 1.5),
    "xft-192": (192, {}, 2),
    "fonts-192-unscaled": (192, {"QT_ENABLE_HIGHDPI_SCALING": "0"}, 2),
}
# Every scaling under openbox, where the text is also looked at; one of each kind and
# factor under the other window managers, whose frames differ.
SCALES = {name: ("openbox", *scaling) for name, scaling in SCALINGS.items()}
for manager in (*WINDOW_MANAGERS[1:], None):
    for name in ("qt-scale-1.5", "xft-192"):
        SCALES[f"{name}-{manager or 'no-window-manager'}"] = (manager, *SCALINGS[name])


def _expected_outer(factor):
    w, h = (scaled(v, factor) for v in OUTER_SIZE)
    return (SCREEN_SIZE[0] - w) // 2, (SCREEN_SIZE[1] - h) // 2, w, h


@pytest.mark.parametrize("scale", list(SCALES))
def test_scaled_window_is_the_form_at_the_scale_centred_and_nothing_is_cut(
        scale, exe, artifacts, request):
    window_manager, xft_dpi, env, factor = SCALES[scale]
    expected = _expected_outer(factor)
    log = _log_path(artifacts, request.node.name)
    with separate_desktop(window_manager, xft_dpi) as desktop, \
            mapped(desktop, exe, log, env) as app:
        assert _settled(app.frame_rect, expected) == expected
        if window_manager != "openbox":
            return
        assert app.outer_rect() == expected
        # Capitals and descenders: the text's full height. This desktop is not the
        # session's, so xdotool is pointed at it here.
        box_x, box_y, _, box_h = CONTROLS["编辑框1"]
        x, y = app.to_screen(scaled(box_x + 8, factor), scaled(box_y + box_h // 2, factor))
        for command in (["mousemove", str(x), str(y), "click", "1", "sleep", "0.2"],
                        ["type", "--delay", "5", "Ejgpq|Q"],
                        ["mousemove", "0", "0", "sleep", "0.3"]):
            subprocess.run(["xdotool", *command], env={"DISPLAY": desktop.display_name},
                           check=True, timeout=30)
        x, y, w, h = expected
        subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                        str(artifacts / f"shiftpad-dpi-{scale}.png")],
                       env={"DISPLAY": desktop.display_name}, check=True, timeout=30)
        # Text clipped by its box reaches the box's inside: the edit box's inside begins
        # past its frame, the link box's at its edge. The edit box's frame is looked past
        # at the sides, where its dark corners are.
        frame = max(1, int(factor))
        assert_ink_inside(app, "编辑框1", factor, dark, frame + 1, 4 * frame)
        assert_ink_inside(app, "超级链接框1", factor, not_background, 1)
