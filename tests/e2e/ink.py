"""Whether a control's text is cut, read from the screen's pixels: text clipped by the
box it is drawn in runs into the box's edge. Shared by the Linux and the Windows suites;
`app` is anything with pixels(client_rect) giving the RGB pixels of a client-area
rectangle row by row."""

from shiftpad import CONTROLS


def scaled(value, factor):
    """A form length at a scale, rounded half away from zero as the programs round."""
    return int(value * factor + 0.5)


def ink_box(app, rect, is_ink):
    """The smallest rectangle, relative to rect, holding every ink pixel of rect."""
    x, y, w, h = rect
    pixels = app.pixels(rect)
    ink = [(i % w, i // w) for i, p in enumerate(pixels) if is_ink(p)]
    assert ink, f"no ink in {rect}"
    xs, ys = [p[0] for p in ink], [p[1] for p in ink]
    return min(xs), min(ys), max(xs), max(ys)


def assert_ink_inside(app, name, factor, is_ink, inset, margin=0):
    """The ink of the control's text, looked for between margin pixels from the box's left
    and right, stays inset pixels off the box's edges."""
    x, y, w, h = (scaled(v, factor) for v in CONTROLS[name])
    left, top, right, bottom = ink_box(app, (x + margin, y, w - 2 * margin, h), is_ink)
    ink = (left + margin, top, right + margin, bottom)
    assert ink[0] >= inset and ink[1] >= inset, (name, ink, (w, h))
    assert ink[2] < w - inset and ink[3] < h - inset, (name, ink, (w, h))


def dark(pixel):
    return max(pixel) < 90


def not_background(pixel):
    return max(pixel) - min(pixel) > 60 or max(pixel) < 150
