"""Memory running out anywhere in a command, not only in the text allocator: the program
built to fail the N-th call of operator new inside a click ends, for every N, with the
runtime's message, the output box as it was and exit code -1, without running exit
handlers."""

import os

import pytest

import atspi_view
from conftest import _log_path
from desktop import wait_for
from shiftpad import running

ALLOCATION_MESSAGE = "Out of memory: a block of memory could not be allocated."
FATAL_EXIT_STATUS = 255  # exit code -1
KEPT_OUTPUT = "kept"


def _fault_exe():
    exe = os.environ.get("SHIFTPAD_FAILING_ALLOCATOR_EXE")
    if not exe or not os.access(exe, os.X_OK):
        pytest.fail("set SHIFTPAD_FAILING_ALLOCATOR_EXE to the built shiftpad_failing_allocator")
    return os.path.abspath(exe)


# Long enough that every string on the command's path is a buffer of its own (short
# strings live inside their object and allocate nothing).
INPUT = "a text longer than any short-string buffer holds"


def _prepare(app):
    app.fill("编辑框1", INPUT)
    assert app.fill("编辑框2", KEPT_OUTPUT) == KEPT_OUTPUT


def _calls_in_one_command(desktop, artifacts):
    log = _log_path(artifacts, "operator-new-count")
    with running(desktop, _fault_exe(), log, {"SHIFTPAD_COUNT_NEW": "1"}) as app:
        _prepare(app)
        app.click("按钮2")
        wait_for(lambda: app.text_of("编辑框2") != KEPT_OUTPUT, 5, 0.05, "the result")
        line = wait_for(lambda: [l for l in log.read_text().splitlines()
                                 if l.startswith("operator new calls in the command: ")],
                        5, 0.05, "the count of operator new calls")[-1]
    return int(line.rsplit(" ", 1)[1])


def test_every_operator_new_in_a_command_fails_into_the_fatal_path(desktop, artifacts):
    calls = _calls_in_one_command(desktop, artifacts)
    # Two reads of the input box, each a UTF-16 copy and its encoding, and the decoding of
    # the result for the output box; the codec's table on the first command.
    assert calls >= 5, f"only {calls} calls of operator new counted in a command"
    for failing in range(1, calls + 1):
        log = _log_path(artifacts, f"operator-new-fails-at-{failing}")
        with running(desktop, _fault_exe(), log,
                     {"SHIFTPAD_FAIL_NEW_AT": str(failing)}) as app:
            _prepare(app)
            app.click("按钮2")
            box = wait_for(lambda: atspi_view.find_message_box(app.process.pid), 5, 0.05,
                           f"the runtime's message when call {failing} fails")
            assert box.text == ALLOCATION_MESSAGE
            assert app.text_of("编辑框2") == KEPT_OUTPUT, f"call {failing} left the output box changed"
            app.key("Return")
            assert app.wait_for_exit(5) == FATAL_EXIT_STATUS, f"call {failing}"
        assert "exit handlers ran" not in log.read_text()
