"""The scenario table (commands.json) as the end-to-end suites read it: the Linux, the
Windows and the web suites each play every case through their own program."""

import json
import pathlib

TABLE = pathlib.Path(__file__).resolve().parent / "commands.json"
CASES = json.loads(TABLE.read_text(encoding="utf-8"))["cases"]
BUTTON_OF_CAPTION = {"解密": "按钮1", "加密": "按钮2"}


def expand(text):
    """A text of the table: a string, or {"cycle": s, "length": n}."""
    if isinstance(text, str):
        return text
    whole, rest = divmod(text["length"], len(text["cycle"]))
    return text["cycle"] * whole + text["cycle"][:rest]


def case_named(case_id):
    return next(case for case in CASES if case["id"] == case_id)


def focus_after(case):
    """Where the focus must be after the case's click: on the clicked button unless the
    table names a control."""
    return BUTTON_OF_CAPTION[case["button"]] if case["focus"] == "unchanged" else case["focus"]


def describe(text, limit=60):
    shown = text if len(text) <= limit else f"{text[:limit]}... ({len(text)} characters)"
    return ascii(shown)
