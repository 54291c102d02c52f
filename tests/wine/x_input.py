"""Real X input to the program's Wine window, the ordinary user's path: xdotool for the
pointer and the keyboard, xclip for text from another program's clipboard."""

import time

from desktop import own_clipboard, stop
from shiftpad import xdotool


# Wine pairs two clicks within half a second and a few pixels into a double click, which
# an edit box takes for "select a word" rather than a click that takes the focus.
DOUBLE_CLICK_TIME, DOUBLE_CLICK_DISTANCE = 0.6, 5


class XInput:
    def __init__(self, desktop, program):
        self.x = desktop.x
        self.program = program
        self.clipboard_owner = None
        self.previous_click = (-100, -100, 0.0)

    def close(self):
        if self.clipboard_owner is not None:
            stop(self.clipboard_owner)

    def click(self, name):
        """A click of its own in the control: one that would pair with the previous click
        into a double click moves aside."""
        x, y, w, h = self.program.control(name)["screen"]
        x, y = x + w // 2, y + h // 2
        previous_x, previous_y, when = self.previous_click
        if time.monotonic() - when < DOUBLE_CLICK_TIME and \
                max(abs(x - previous_x), abs(y - previous_y)) < DOUBLE_CLICK_DISTANCE:
            x = previous_x + (DOUBLE_CLICK_DISTANCE if x <= previous_x else -DOUBLE_CLICK_DISTANCE)
        xdotool("mousemove", str(x), str(y), "click", "1")
        self.previous_click = (x, y, time.monotonic())

    def click_close_box(self):
        """The close button of openbox's frame: the rightmost title-bar button, about 12
        pixels wide, 3 pixels in from the right border."""
        window = self.program.window()
        (x, y), (w, _) = window["client_origin"], window["client_size"]
        xdotool("mousemove", str(x + w - 8), str(y - 10), "click", "1")

    def key(self, *keys):
        xdotool("key", "--delay", "30", *keys)

    def fill(self, name, text):
        """Replaces the box's text as a user would: typed when it is short ASCII, pasted
        from another program's clipboard otherwise. Wine's edit box has no ctrl+a."""
        self.click(name)
        self.key("End", "shift+Home", "BackSpace")
        if len(text) <= 40 and all(0x20 < ord(c) < 0x7F for c in text):
            xdotool("type", "--delay", "20", "--", text)
        elif text:
            self.put_on_clipboard(text)
            self.key("ctrl+v")
        return self.program.wait_for_text(name, text)

    def put_on_clipboard(self, text):
        """Owns the clipboard with text until the next call, as a copy in another program."""
        self.clipboard_owner = own_clipboard(self.x, text, self.clipboard_owner)
