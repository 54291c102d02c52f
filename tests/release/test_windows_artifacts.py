"""The Windows release artifacts as a user gets them: the portable zip and the per-user MSI
in SHIFTPAD_DIST. What they hold, that the packaging script makes them again byte for byte,
and under Wine in Xvfb with openbox: the program started from an awkward folder and from
the Start-menu shortcut, the installed-programs entry, the upgrade, and an uninstall that
leaves the prefix as it found it.

    SHIFTPAD_DIST=/abs/dist /usr/bin/python3 -m pytest tests/release/test_windows_artifacts.py
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time
import uuid
import zipfile

import pefile
import pytest

HERE = pathlib.Path(__file__).resolve().parent
REPOSITORY = HERE.parents[1]
sys.path[:0] = [str(HERE), str(REPOSITORY / "tests/wine"), str(REPOSITORY / "tests/e2e"),
                str(REPOSITORY / "packaging/windows")]

import windows_artifacts  # noqa: E402
import windows_package  # noqa: E402
from desktop import screen_pixels, wait_for  # noqa: E402
from shiftpad import TITLE  # noqa: E402
from wine_desktop import WineDesktop, _copy_prefix, registry_file  # noqa: E402
from windows_package import (files, read_shell_link, registry, registry_changes,  # noqa: E402
                             summary_information, windows_titled)

MAKE_ARTIFACTS = REPOSITORY / "packaging/windows/make_windows_artifacts.sh"
ZIP_MEMBERS = ["shiftpad.exe", "LICENSE", "README.txt"]
PUBLISHER = "Voskar"
# Where a user may well unpack the zip: a profile folder, blanks and Chinese in the path.
AWKWARD_FOLDER = "下载 目录\\Shiftpad 1.0"
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"
# Windows Installer's own bookkeeping, which exists on every Windows: its empty folders and
# keys may stay behind once the last package is gone; nothing of a package may.
INSTALLER_FOLDERS = re.compile(r"^(windows/Installer|users/[^/]+/AppData/Roaming/Microsoft/"
                               r"Installer)$")
INSTALLER_KEYS = re.compile(r"^Software\\\\Microsoft\\\\(Windows\\\\CurrentVersion\\\\)?"
                            r"Installer(\\\\|$)")
# Wine enumerates its devices at every start and stamps them with the time.
DEVICE_KEYS = re.compile(r"^System\\\\CurrentControlSet\\\\")


# -- the artifacts -----------------------------------------------------------------------
def _version():
    """Major.minor.patch from the core's version record, as the build reads it."""
    record = (REPOSITORY / "src/core/app/version_record.h").read_text()
    return ".".join(re.search(r"\.file_version = \{(\d+), (\d+), (\d+), \d+\}",
                              record).groups())


VERSION = _version()
NEXT_VERSION = ".".join(VERSION.split(".")[:2] + [str(int(VERSION.split(".")[2]) + 1)])


@pytest.fixture(scope="session")
def dist():
    value = os.environ.get("SHIFTPAD_DIST")
    if not value:
        pytest.fail("set SHIFTPAD_DIST to the absolute path of the folder that holds "
                    f"shiftpad-{VERSION}-windows-x64.zip and .msi (scripts/release.sh, or "
                    "packaging/windows/make_windows_artifacts.sh BUILD_DIR DIST)")
    path = pathlib.Path(value)
    if not path.is_absolute():
        pytest.fail(f"SHIFTPAD_DIST must be an absolute path, not {value!r}")
    return path


@pytest.fixture(scope="session")
def zip_path(dist):
    return _artifact(dist, "zip")


@pytest.fixture(scope="session")
def msi_path(dist):
    return _artifact(dist, "msi")


def _artifact(dist, kind):
    path = dist / f"shiftpad-{VERSION}-windows-x64.{kind}"
    if not path.is_file():
        pytest.fail(f"no {path.name} in {dist}")
    return path


@pytest.fixture(scope="session")
def exe_bytes(zip_path):
    with zipfile.ZipFile(zip_path) as archive:
        return archive.read("shiftpad.exe")


@pytest.fixture(scope="session")
def made_again(tmp_path_factory, exe_bytes, msi_path):
    """make(version=None) runs the packaging script on a build folder that holds the
    shipped program, with the shipped artifacts' SOURCE_DATE_EPOCH; returns OUT_DIR."""
    build = tmp_path_factory.mktemp("build")
    (build / "CMakeCache.txt").write_text(
        f"CMAKE_BUILD_TYPE:STRING=Release\nCMAKE_PROJECT_VERSION:STATIC={VERSION}.0\n")
    exe = build / windows_artifacts.EXE_IN_BUILD
    exe.parent.mkdir(parents=True)
    exe.write_bytes(exe_bytes)
    epoch = summary_information(msi_path)["created"]

    def make(version=None):
        out = tmp_path_factory.mktemp("out")
        env = dict(os.environ, SOURCE_DATE_EPOCH=str(epoch))
        env.pop("SHIFTPAD_PACKAGE_VERSION", None)
        if version:
            env["SHIFTPAD_PACKAGE_VERSION"] = version
        subprocess.run([str(MAKE_ARTIFACTS), str(build), str(out)], env=env, check=True,
                       capture_output=True, timeout=120)
        return out
    return make


# -- what the artifacts hold -------------------------------------------------------------
def test_the_zip_holds_the_program_licence_and_readme_with_fixed_times_and_modes(zip_path,
                                                                                 msi_path):
    epoch = summary_information(msi_path)["created"]
    expected_time = time.gmtime(max(epoch, 315532800))[:5]
    with zipfile.ZipFile(zip_path) as archive:
        members = archive.infolist()
        assert [member.filename for member in members] == ZIP_MEMBERS
        for member in members:
            # DOS times have two-second steps.
            assert member.date_time[:5] == expected_time, member.filename
            assert member.date_time[5] // 2 == time.gmtime(epoch).tm_sec // 2, member.filename
            assert member.external_attr >> 16 == windows_artifacts.ZIP_MODES[member.filename]
            assert member.compress_type == zipfile.ZIP_DEFLATED
        licence = archive.read("LICENSE")
        readme_bytes = archive.read("README.txt")
    license_text = (REPOSITORY / "LICENSE").read_text()
    assert licence == license_text.replace("\n", "\r\n").encode()
    # Notepad of every Windows reads it as UTF-8 and breaks its lines.
    assert readme_bytes.startswith(b"\xef\xbb\xbf")
    readme = readme_bytes.decode("utf-8-sig")
    assert "\r\n" in readme and "\n" not in readme.replace("\r\n", "")
    assert f"Shiftpad {VERSION}" in readme
    for words in ("shiftpad.exe", "LICENSE", "MIT", "绿色版", "双击", "无需安装",
                  "nothing to install"):
        assert words in readme


def test_the_program_is_stripped_stamped_with_no_time_and_free_of_build_paths(exe_bytes):
    pe = pefile.PE(data=exe_bytes, fast_load=True)
    assert pe.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"]
    assert pe.FILE_HEADER.TimeDateStamp == 0
    assert (pe.FILE_HEADER.PointerToSymbolTable, pe.FILE_HEADER.NumberOfSymbols) == (0, 0)
    assert not [s.Name for s in pe.sections if s.Name.startswith(b"/") or b"debug" in s.Name]
    for path in (rb"(?<![\w.])/(?:work|tmp|home|root|build|usr|opt|srv|var|mnt)/",
                 rb"src[/\\](?:core|platform)", str(REPOSITORY).encode()):
        assert not re.search(path, exe_bytes), path


def test_the_msi_installs_the_zips_program_under_codes_drawn_from_its_version(
        msi_path, exe_bytes, tmp_path):
    subprocess.run(["msiextract", "-C", str(tmp_path), str(msi_path)], check=True,
                   capture_output=True, timeout=60)
    installed = tmp_path / "Programs/Shiftpad"
    assert sorted(path.name for path in installed.iterdir()) == ["LICENSE.txt", "shiftpad.exe"]
    assert (installed / "shiftpad.exe").read_bytes() == exe_bytes
    properties = _msi_table(msi_path, "Property")
    assert properties["ProductVersion"] == VERSION
    assert properties["Manufacturer"] == PUBLISHER
    assert properties["ProductCode"] == windows_artifacts.braced(
        windows_artifacts.product_code(VERSION))
    assert properties["ARPPRODUCTICON"] == "shiftpad.ico"
    # A per-user package: no ALLUSERS, and the summary says it needs no elevation.
    assert "ALLUSERS" not in properties
    summary = summary_information(msi_path)
    assert summary["word_count"] & 0x8, "the package asks for elevated rights"
    assert summary["template"] == "x64;2052"
    assert summary["created"] == summary["last_saved"]
    assert uuid.UUID(summary["package_code"]).version == 5


def _msi_table(msi, table):
    exported = subprocess.run(["msiinfo", "export", str(msi), table], check=True,
                              capture_output=True, timeout=30).stdout.decode("cp936")
    rows = [line.split("\t") for line in exported.splitlines()[3:]]
    return {row[0]: row[1] for row in rows}


def test_the_packaging_script_makes_the_shipped_artifacts_again_byte_for_byte(
        made_again, zip_path, msi_path):
    first, second = made_again(), made_again()
    for shipped in (zip_path, msi_path):
        for out in (first, second):
            again = out / shipped.name
            if again.read_bytes() != shipped.read_bytes():
                pytest.fail(f"{again} differs from {shipped}:\n" + _diffoscope(shipped, again))


def _diffoscope(one, other):
    if shutil.which("diffoscope") is None:
        return "(diffoscope is not installed)"
    return subprocess.run(["diffoscope", "--text", "-", str(one), str(other)],
                          capture_output=True, text=True, timeout=300).stdout[-20000:]


# -- under Wine --------------------------------------------------------------------------
class PackageDesktop(WineDesktop):
    """The Wine suite's desktop, whose prefix no web address can leave: no browser at all."""

    def __init__(self, root):
        super().__init__(root, recorder_exe=None)

    def _furnish_prefix(self):
        self.import_registry(registry_file(protocols=(), web_pages=False))
        self.close_prefix()  # saves the registry, which each test's copy starts from

    def copy(self, root):
        """A prefix of its own for one test, on the same display."""
        copied = PackageDesktop.__new__(PackageDesktop)
        copied.__dict__.update(self.__dict__)
        copied.root, copied.prefix = root, root / "prefix"
        copied.wine_env = dict(self.wine_env, WINEPREFIX=str(copied.prefix))
        _copy_prefix(self.prefix, copied.prefix)
        return copied

    # -- inside the prefix ----------------------------------------------------------------
    def run(self, *args, timeout=120):
        return self.wine(*args, timeout=timeout)

    def launch(self, *args):
        return subprocess.Popen(["wine", *args], env=self.wine_env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def msiexec(self, *args):
        done = self.run("msiexec", *args)
        assert done.returncode == 0, f"msiexec {' '.join(args)}: {done.returncode}"

    def at_rest(self):
        """Ends the wineserver, which writes the registry out, and reads the prefix."""
        self.close_prefix()
        return registry(self.prefix), files(self.prefix)

    @property
    def user(self):
        return next((self.prefix / "drive_c/users").glob("[!P]*")).name  # not Public

    def local_app_data(self):
        return rf"C:\users\{self.user}\AppData\Local"

    def start_menu_programs(self):
        return rf"C:\users\{self.user}\AppData\Roaming\Microsoft\Windows\Start Menu\Programs"


def windows_to_unix(desktop, path):
    return desktop.prefix / "drive_c" / path.split(":\\", 1)[1].replace("\\", "/")


def same_path(one, other):
    return one.rstrip("\\").lower() == other.rstrip("\\").lower()


def unix_to_windows(path):
    return "Z:" + str(path).replace("/", "\\")


@pytest.fixture(scope="session")
def session_desktop():
    root = pathlib.Path(tempfile.mkdtemp(prefix="shiftpad-windows-artifacts-"))
    session = PackageDesktop(root)
    try:
        session.start()
        os.environ["DISPLAY"] = session.display_name  # for import, the screenshots
        yield session
    finally:
        session.close()
        shutil.rmtree(root, ignore_errors=True)


@pytest.fixture
def desktop(session_desktop):
    # Not in pytest's kept temporary folders: the copy's hard links would keep a whole
    # prefix alive after the session.
    root = pathlib.Path(tempfile.mkdtemp(dir=session_desktop.root))
    copied = session_desktop.copy(root)
    try:
        yield copied
    finally:
        copied.close_prefix()
        shutil.rmtree(root, ignore_errors=True)


@pytest.fixture(scope="session")
def artifacts():
    path = pathlib.Path(os.environ.get("SHIFTPAD_ARTIFACTS", "artifacts")).resolve()
    path.mkdir(parents=True, exist_ok=True)
    return path


def wait_for_window(desktop, process_path):
    """The program's one window, once it is up, checked to belong to a process started
    from process_path (Wine names each process by its Windows path)."""
    def shown():
        for window, pid in windows_titled(desktop.x, TITLE):
            command = pathlib.Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")[0]
            return window, command.decode("utf-8")
        return None
    window, command = wait_for(shown, 20, 0.1, f"a window titled {TITLE!r}")
    assert command.lower() == process_path.lower()
    geometry = window.get_geometry()
    assert geometry.width > 200 and geometry.height > 100
    # Painted: the boxes, the buttons' captions and the red link line, not one flat colour.
    root = desktop.x.screen().root
    corner = window.translate_coords(root, 0, 0)
    wait_for(lambda: len(set(screen_pixels(root, -corner.x, -corner.y, geometry.width,
                                           geometry.height))) > 20,
             10, 0.1, "the window to paint its controls")
    return window


def screenshot(path):
    subprocess.run(["import", "-window", "root", str(path)], check=True, timeout=30)


def test_the_zips_program_shows_its_window_from_a_folder_with_blanks_and_chinese(
        desktop, zip_path, artifacts):
    folder_path = rf"C:\users\{desktop.user}\{AWKWARD_FOLDER}"
    folder = windows_to_unix(desktop, folder_path)
    folder.mkdir(parents=True)
    with zipfile.ZipFile(zip_path) as archive:
        archive.extractall(folder)
    program = desktop.launch(rf"{folder_path}\shiftpad.exe")
    try:
        wait_for_window(desktop, rf"{folder_path}\shiftpad.exe")
        screenshot(artifacts / "windows-zip-program.png")
    finally:
        desktop.close_prefix()
        program.wait(10)


def test_the_msi_installs_per_user_with_a_start_menu_shortcut_and_an_entry_and_uninstalls_clean(
        desktop, msi_path, exe_bytes, artifacts):
    before_registry, before_files = desktop.at_rest()
    desktop.msiexec("/i", unix_to_windows(msi_path), "/qn")

    install_dir = rf"{desktop.local_app_data()}\Programs\Shiftpad"
    exe = rf"{install_dir}\shiftpad.exe"
    assert windows_to_unix(desktop, exe).read_bytes() == exe_bytes
    link = read_shell_link(
        windows_to_unix(desktop, rf"{desktop.start_menu_programs()}\Shiftpad.lnk").read_bytes())
    assert same_path(link["local_base_path"], exe)
    assert same_path(link["working_dir"], install_dir)
    icon = windows_to_unix(desktop, link["icon_location"])
    assert icon.read_bytes() == (REPOSITORY / "packaging/icons/shiftpad.ico").read_bytes()

    entry = installed_programs(desktop)
    assert list(entry) == [windows_artifacts.braced(windows_artifacts.product_code(VERSION))]
    values = next(iter(entry.values()))
    assert (values["DisplayName"], values["DisplayVersion"], values["Publisher"]) == \
        ("Shiftpad", VERSION, PUBLISHER)
    assert values["UninstallString"].lower() == f"msiexec.exe /x{next(iter(entry))}".lower()
    assert same_path(product_icon(desktop, next(iter(entry))), link["icon_location"])

    # Started as the Start menu starts it: through the shell, from the link.
    program = desktop.launch("start", rf"{desktop.start_menu_programs()}\Shiftpad.lnk")
    wait_for_window(desktop, exe)
    screenshot(artifacts / "windows-msi-shortcut.png")
    program.wait(10)  # start itself returns at once

    installed_registry, installed_files = desktop.at_rest()
    added_keys = registry_changes(before_registry, installed_registry)[0]
    assert ("user.reg", r"Software\\Voskar\\Shiftpad") in added_keys  # the snapshot sees it
    assert "users/" + desktop.user + "/AppData/Local/Programs/Shiftpad/shiftpad.exe" \
        in installed_files.keys() - before_files.keys()

    # Removed as the installed-programs list removes it: by its product code.
    desktop.msiexec("/x", next(iter(entry)), "/qn")
    assert_left_as_found(desktop, before_registry, before_files)


def test_a_later_version_upgrades_in_place_and_uninstalls_clean(desktop, msi_path, made_again):
    later = made_again(NEXT_VERSION) / f"shiftpad-{NEXT_VERSION}-windows-x64.msi"
    before_registry, before_files = desktop.at_rest()
    desktop.msiexec("/i", unix_to_windows(msi_path), "/qn")
    desktop.msiexec("/i", unix_to_windows(later), "/qn")

    entry = installed_programs(desktop)
    assert list(entry) == [windows_artifacts.braced(windows_artifacts.product_code(NEXT_VERSION))]
    assert next(iter(entry.values()))["DisplayVersion"] == NEXT_VERSION
    install_dir = windows_to_unix(desktop, rf"{desktop.local_app_data()}\Programs\Shiftpad")
    assert sorted(path.name for path in install_dir.iterdir()) == ["LICENSE.txt", "shiftpad.exe"]
    assert windows_to_unix(desktop, rf"{desktop.start_menu_programs()}\Shiftpad.lnk").is_file()

    desktop.msiexec("/x", unix_to_windows(later), "/qn")
    assert_left_as_found(desktop, before_registry, before_files)


def installed_programs(desktop):
    """{product code: values} of each Shiftpad entry in the installed-programs list, per
    user or per machine (Wine 8 writes a per-user package's entry under HKLM)."""
    found = {}
    for hive in ("HKCU", "HKLM"):
        listing = desktop.run("reg", "query", rf"{hive}\{UNINSTALL_KEY}", "/s")
        key = None
        for line in listing.stdout.decode("utf-8", "replace").splitlines():
            if line.startswith("HKEY_"):
                key = line.rsplit("\\", 1)[1]
            elif key and line.startswith("    "):
                name, _type, value = (line.strip().split(None, 2) + [""])[:3]
                found.setdefault(key, {})[name] = value
    return {key: values for key, values in found.items()
            if values.get("DisplayName") == "Shiftpad"}


def packed(code):
    """A GUID as Windows Installer's keys name it: the first three groups reversed, the
    rest in bytes with their nibbles swapped."""
    digits = uuid.UUID(code).hex.upper()
    return digits[7::-1] + digits[11:7:-1] + digits[15:11:-1] + "".join(
        digits[i + 1] + digits[i] for i in range(16, 32, 2))


def product_icon(desktop, product_code):
    """The icon Windows Installer keeps for the installed-programs list (ARPPRODUCTICON)."""
    listing = desktop.run("reg", "query",
                          rf"HKCU\Software\Microsoft\Installer\Products\{packed(product_code)}",
                          "/v", "ProductIcon")
    return listing.stdout.decode("utf-8", "replace").split("REG_SZ", 1)[1].strip()


def assert_left_as_found(desktop, before_registry, before_files):
    after_registry, after_files = desktop.at_rest()
    # Keys may go that Wine drops by itself (NetworkCards); none of them is the package's.
    added_keys, _removed_keys, added, removed, changed = registry_changes(before_registry,
                                                                          after_registry)
    assert not [key for key in added_keys
                if after_registry[key] or not INSTALLER_KEYS.match(key[1])], added_keys
    assert not added, added
    assert not [value for value in removed | changed if not DEVICE_KEYS.match(value[1])]
    new_files = after_files.keys() - before_files.keys()
    assert not [path for path in new_files
                if after_files[path] is not None or not INSTALLER_FOLDERS.match(path)]
    assert not before_files.keys() - after_files.keys()
    # Nothing anywhere names the package (the prefix's own path does contain "shiftpad").
    codes = [str(windows_artifacts.product_code(version)).upper()
             for version in (VERSION, NEXT_VERSION)]
    traces = "|".join([PUBLISHER, r"Programs\\+Shiftpad", r"Shiftpad\.lnk", *codes,
                       *map(packed, codes)])
    for name in windows_package.REGISTRY_FILES:
        text = (desktop.prefix / name).read_text(errors="replace")
        assert not re.search(traces, text, re.I), name
