"""The release's Debian package as a user meets it: lintian's verdict, `apt-get install`, the
installed program's window in Xvfb with openbox, its manual page, desktop entry and metainfo,
and `apt-get purge`, after which nothing of it is left.

Installs into the system, so it runs as root on a throw-away machine:

    SHIFTPAD_DIST=/abs/path/to/dist python3 -m pytest tests/release/test_debian_package.py

The tests run in the order written; the last one purges the package."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

import pytest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))

from desktop import Desktop  # noqa: E402
from shiftpad import OUTER_SIZE, TITLE, running  # noqa: E402

PACKAGE = "shiftpad"
APP_ID = "example.quorrin.Shiftpad"
PROGRAM = "/usr/bin/shiftpad"
# What a desktop and a user look for, besides the program.
EXPECTED_FILES = [
    PROGRAM,
    f"/usr/share/applications/{APP_ID}.desktop",
    f"/usr/share/metainfo/{APP_ID}.metainfo.xml",
    f"/usr/share/icons/hicolor/48x48/apps/{APP_ID}.png",
    f"/usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    "/usr/share/man/man1/shiftpad.1.gz",
    "/usr/share/doc/shiftpad/copyright",
    "/usr/share/doc/shiftpad/changelog.gz",
]
# Where a package or its maintainer scripts could leave something behind.
SYSTEM_FOLDERS = ["/usr", "/etc", "/var/lib", "/var/cache", "/opt"]


def run(*argv, **kwargs):
    return subprocess.run(argv, check=True, capture_output=True, text=True, timeout=600,
                          **kwargs)


def apt_get(*args):
    return run("apt-get", "-y", "-q", *args, env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def is_installed():
    status = subprocess.run(["dpkg-query", "-W", "-f", "${db:Status-Status}", PACKAGE],
                            capture_output=True, text=True)
    return status.stdout != "" and status.stdout != "not-installed"


def paths_naming_the_program():
    """Every path in the system's folders whose name mentions the program."""
    found = subprocess.run(["find", *SYSTEM_FOLDERS, "-xdev", "(", "-iname", "*shiftpad*",
                            "-o", "-iname", f"*{APP_ID}*", ")", "-print"],
                           capture_output=True, text=True, timeout=300)
    return set(found.stdout.splitlines())


def owned_by_another_package(path):
    owners = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True)
    return owners.returncode == 0


@pytest.fixture(scope="module")
def deb():
    dist = os.environ.get("SHIFTPAD_DIST")
    if not dist or not os.path.isabs(dist):
        pytest.exit("set SHIFTPAD_DIST to the absolute path of the release's dist/", returncode=2)
    found = sorted(pathlib.Path(dist).glob(f"{PACKAGE}_*_amd64.deb"))
    assert len(found) == 1, f"{dist} holds {len(found)} Debian packages"
    return found[0]


@pytest.fixture(scope="module")
def artifacts():
    path = pathlib.Path(os.environ.get("SHIFTPAD_ARTIFACTS", "artifacts")).resolve() / "release"
    path.mkdir(parents=True, exist_ok=True)
    return path


@pytest.fixture(scope="module")
def installed(deb):
    """apt-get installs the package; yields what the system held before and dpkg's list of
    the package's paths. The purge test removes it, or else the end of the module."""
    assert not is_installed(), f"{PACKAGE} is installed already; purge it first"
    before = paths_naming_the_program()
    apt_get("install", str(deb))
    listed = run("dpkg-query", "-L", PACKAGE).stdout.splitlines()
    yield before, listed
    if is_installed():
        apt_get("purge", PACKAGE)


def test_lintian_finds_no_error_and_no_warning(deb):
    result = subprocess.run(["lintian", "--fail-on", "error,warning", "--tag-display-limit", "0",
                             str(deb)], capture_output=True, text=True, timeout=300)
    assert result.returncode == 0, result.stdout + result.stderr


def test_installs_the_program_and_what_desktops_read(installed):
    _, listed = installed
    missing = [path for path in EXPECTED_FILES if path not in listed]
    assert not missing, f"the package lacks {missing}"
    assert all(os.path.exists(path) for path in EXPECTED_FILES)
    assert os.access(PROGRAM, os.X_OK)


def test_installed_program_shows_its_window(installed, artifacts, monkeypatch):
    root = pathlib.Path(tempfile.mkdtemp(prefix="shiftpad-release-desktop-"))
    desktop = Desktop(root, "openbox")
    try:
        desktop.start()
        # The AT-SPI client in this process reads the program on the desktop's bus.
        monkeypatch.setenv("DISPLAY", desktop.display_name)
        monkeypatch.setenv("DBUS_SESSION_BUS_ADDRESS", desktop.bus_address)
        with running(desktop, PROGRAM, artifacts / "installed-program.log") as app:
            assert bytes(app.property("_NET_WM_NAME")).decode("utf-8") == TITLE
            assert app.outer_rect()[2:] == OUTER_SIZE
            shot = artifacts / "installed-program.png"
            run("import", "-window", "root", str(shot), env=desktop.base_env)
    finally:
        desktop.close()
        shutil.rmtree(root, ignore_errors=True)


def test_manual_page_opens(installed):
    assert run("man", "-w", PACKAGE).stdout.strip() == "/usr/share/man/man1/shiftpad.1.gz"
    # man-db keeps a formatted copy of a page read at 66 to 80 columns in /var/cache/man,
    # which would outlive the package; at 100 it keeps none.
    page = run("man", "--warnings", "-P", "cat", PACKAGE,
               env=dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="100"))
    assert "scramble and unscramble a line of text" in page.stdout
    assert page.stderr == "", page.stderr


@pytest.mark.parametrize("validator", [
    ["desktop-file-validate", f"/usr/share/applications/{APP_ID}.desktop"],
    ["appstreamcli", "validate", "--no-net", "--no-color",
     f"/usr/share/metainfo/{APP_ID}.metainfo.xml"],
], ids=["desktop entry", "metainfo"])
def test_installed_files_are_valid(installed, validator):
    result = subprocess.run(validator, capture_output=True, text=True, timeout=120)
    assert result.returncode == 0, result.stdout + result.stderr


def test_purge_leaves_nothing_behind(installed):
    before, listed = installed
    apt_get("purge", PACKAGE)
    assert not is_installed()
    # A folder stays when another package shares it; "/." is the root's.
    left = [path for path in listed if path != "/." and os.path.lexists(path)
            and not (os.path.isdir(path) and owned_by_another_package(path))]
    assert not left, f"apt-get purge left {left}"
    appeared = sorted(paths_naming_the_program() - before)
    assert not appeared, f"apt-get purge left {appeared}"
