"""Fixtures: one Wine desktop and one driver per test session, a fresh program per test
(or per module where the tests leave it running and usable)."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

import pytest

HERE = pathlib.Path(__file__).resolve().parent
# The Linux suite's desktop and the facts both programs share, and the scenario table.
sys.path[:0] = [str(HERE), str(HERE.parent / "e2e"), str(HERE.parent / "scenarios")]

from driver import Driver, Program  # noqa: E402
from wine_desktop import WineDesktop  # noqa: E402

SKIP_EXIT_CODE = 77  # CTest reports this as skipped
NEEDED_TOOLS = ["openbox", "xdotool", "xclip", "import", "dbus-daemon"]
BUILT_FILES = {
    "SHIFTPAD_EXE": "shiftpad.exe",
    "SHIFTPAD_FAILING_ALLOCATOR_EXE": "shiftpad_failing_allocator.exe",
    "SHIFTPAD_LINGERING_EXE": "shiftpad_lingering.exe",
    "SHIFTPAD_WINE_DRIVER": "the driver, shiftpad_wine_driver.exe",
    "SHIFTPAD_WINE_RECORDER": "the recording browser, shiftpad_wine_recorder.exe",
    "SHIFTPAD_WIN32_WINDOW_TEST": "the main window's in-process tests, win32_window_test.exe",
}


def pytest_sessionstart(session):
    for tool, package in (("wine", "wine"), ("wineserver", "wine64"), ("Xvfb", "xvfb")):
        if shutil.which(tool) is None:
            print(f"\nshiftpad Wine e2e: SKIPPED: {tool} is not installed (Debian package "
                  f"{package})")
            pytest.exit(f"{tool} is not installed", returncode=SKIP_EXIT_CODE)
    missing = [tool for tool in NEEDED_TOOLS if shutil.which(tool) is None]
    if missing:
        pytest.exit(f"missing tools for the Wine suite: {', '.join(missing)}", returncode=2)
    for variable, what in BUILT_FILES.items():
        if not os.path.isfile(os.environ.get(variable, "")):
            pytest.exit(f"set {variable} to {what}", returncode=2)


@pytest.fixture(scope="session")
def artifacts():
    path = pathlib.Path(os.environ.get("SHIFTPAD_ARTIFACTS", "artifacts")).resolve()
    shutil.rmtree(path / "wine-logs", ignore_errors=True)  # a past run's failures
    (path / "wine-logs").mkdir(parents=True)
    return path


@pytest.fixture(scope="session")
def exe():
    return os.path.abspath(os.environ["SHIFTPAD_EXE"])


@pytest.fixture(scope="session")
def desktop(artifacts):
    root = pathlib.Path(tempfile.mkdtemp(prefix="shiftpad-wine-e2e-"))
    try:
        session = WineDesktop(root, os.environ["SHIFTPAD_WINE_RECORDER"])
    except BaseException:
        shutil.rmtree(root, ignore_errors=True)
        raise
    try:
        session.start()
        # xdotool, xclip and import in this process work on the test's X server.
        os.environ["DISPLAY"] = session.display_name
        yield session
    finally:
        session.close()
        for log in root.glob("*.log"):  # Xvfb's and openbox's
            shutil.copy(log, artifacts / "wine-logs")
        shutil.rmtree(root, ignore_errors=True)


@pytest.fixture(scope="session")
def driver(desktop, artifacts):
    session = Driver(desktop, os.environ["SHIFTPAD_WINE_DRIVER"],
                     artifacts / "wine-logs" / "driver.log")
    try:
        yield session
    finally:
        session.close()


def _running(desktop, driver, exe, env=None):
    program = Program(desktop, driver, exe, env)
    try:
        yield program
    finally:
        program.kill()


@pytest.fixture
def program(desktop, driver, exe):
    yield from _running(desktop, driver, exe)


@pytest.fixture(scope="module")
def shared_program(desktop, driver, exe):
    """One program for a module whose tests leave it running and usable."""
    yield from _running(desktop, driver, exe)


@pytest.fixture
def failing_program(desktop, driver):
    """Starts the build whose text allocator refuses blocks from `block_size` bytes on."""
    started = []

    def start(block_size, env=None):
        exe = os.path.abspath(os.environ["SHIFTPAD_FAILING_ALLOCATOR_EXE"])
        started.append(Program(desktop, driver, exe,
                               dict(env or {}, SHIFTPAD_FAIL_BLOCKS_FROM=str(block_size))))
        return started[-1]

    yield start
    for program in started:
        program.kill()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    if report.failed and "desktop" in item.fixturenames and os.environ.get("DISPLAY"):
        folder = pathlib.Path(os.environ.get("SHIFTPAD_ARTIFACTS", "artifacts")) / "wine-logs"
        shot = folder / (item.name.replace("/", "_") + ".failure.png")
        subprocess.run(["import", "-window", "root", str(shot)], timeout=20, check=False)
        report.sections.append(("screenshot", str(shot)))
