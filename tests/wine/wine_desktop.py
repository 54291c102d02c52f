"""A throw-away Windows desktop for one test session: the Linux suite's Xvfb and openbox,
a fresh Wine prefix in the same temporary folder, a CJK font behind the default GUI font,
and a recording program as the prefix's only web browser."""

import copy
import os
import pathlib
import shutil
import subprocess

from desktop import Desktop

REPOSITORY = pathlib.Path(__file__).resolve().parents[2]
# Where the recorder lives inside the prefix, as the program sees it.
TEST_FOLDER = "shiftpad-test"
RECORDER_WINDOWS_PATH = rf"C:\{TEST_FOLDER}\recorder.exe"
RECORDER_COMMAND = rf'"{RECORDER_WINDOWS_PATH}" "%1"'

# Wine's default GUI font is Tahoma, which has no Chinese; FontLink adds the CJK font to it.
FONT_LINK = ("Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink",
             "Tahoma", "wqy-microhei.ttc,WenQuanYi Micro Hei")
# ShellExecuteW opens an https address through its protocol's key; the fallback reads the
# .htm document type's command.
URL_PROTOCOLS = ("https", "http")


def _reg_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def _reg_multi_string(*strings):
    """A REG_MULTI_SZ value for a REGEDIT4 file, whose hex(7) bytes are ANSI."""
    data = "".join(s + "\0" for s in strings).encode("ascii") + b"\0"
    return "hex(7):" + ",".join(f"{byte:02x}" for byte in data)


def registry_file(protocols=URL_PROTOCOLS, web_pages=True):
    """A .reg file that points the given URL protocols and, with web_pages, the .htm
    document type at the recorder, and deletes the other keys, so that nothing else can
    open an address."""
    key, name, value = FONT_LINK
    lines = ["REGEDIT4", "", f"[HKEY_LOCAL_MACHINE\\{key}]", f'"{name}"={_reg_multi_string(value)}',
             ""]
    if web_pages:
        lines += ["[HKEY_CLASSES_ROOT\\.htm]", f"@={_reg_string('htmlfile')}", ""]
    else:
        lines += ["[-HKEY_CLASSES_ROOT\\.htm]", ""]
    for kind in ("htmlfile",) + tuple(protocols):
        lines += [f"[HKEY_CLASSES_ROOT\\{kind}\\shell\\open\\command]",
                  f"@={_reg_string(RECORDER_COMMAND)}", ""]
    for kind in set(URL_PROTOCOLS) - set(protocols):
        lines += [f"[-HKEY_CLASSES_ROOT\\{kind}]", ""]
    return "\r\n".join(lines)


class WineDesktop(Desktop):
    """Xvfb, openbox and a Wine prefix; close() ends every Wine process and all the rest."""

    def __init__(self, root: pathlib.Path, recorder_exe: str):
        super().__init__(root)
        self.recorder_exe = recorder_exe
        self.prefix = None
        self.wine_env = None

    def start(self):
        super().start()
        self._make_prefix()

    def _make_prefix(self):
        env = dict(self.base_env, TMPDIR=str(self.root))
        made = subprocess.run([str(REPOSITORY / "scripts/wine-prefix.sh")], env=env, check=True,
                              capture_output=True, text=True, timeout=180)
        self.prefix = pathlib.Path(made.stdout.strip())
        # winebrowser hands addresses to the Linux desktop's browser: it stays switched off,
        # so that nothing the program does can reach a real browser.
        self.wine_env = dict(self.base_env, WINEPREFIX=str(self.prefix), WINEDEBUG="-all",
                             WINEDLLOVERRIDES="winemenubuilder.exe=d;winebrowser.exe=d")
        self._furnish_prefix()

    def _furnish_prefix(self):
        """What the suite's tests find in the new prefix: the recorder and the browsers."""
        folder = self.prefix / "drive_c" / TEST_FOLDER
        folder.mkdir(exist_ok=True)
        shutil.copy(self.recorder_exe, folder / "recorder.exe")
        self.import_registry(registry_file())

    # -- the X server's view --------------------------------------------------------------
    def is_framed_and_active(self, x_window_id):
        """Whether openbox has framed the window and made it the active one."""
        window = self.x.create_resource_object("window", x_window_id)
        extents = window.get_full_property(self.x.intern_atom("_NET_FRAME_EXTENTS"), 0)
        active = self.x.screen().root.get_full_property(
            self.x.intern_atom("_NET_ACTIVE_WINDOW"), 0)
        return extents is not None and active is not None and active.value[0] == x_window_id

    # -- the prefix ---------------------------------------------------------------------
    def wine(self, *args, timeout=60):
        return subprocess.run(["wine", *args], env=self.wine_env, timeout=timeout,
                              stdin=subprocess.DEVNULL, capture_output=True)

    def import_registry(self, text):
        path = self.root / "import.reg"
        path.write_text(text, encoding="ascii", newline="")
        self.wine("regedit", "/S", windows_path(path)).check_returncode()

    def unix_path(self, windows_path):
        """The file behind a C:\\ path of the prefix."""
        relative = windows_path.split(":\\", 1)[1].replace("\\", "/")
        return self.prefix / "drive_c" / relative

    @property
    def wine_recorder_log(self):
        return self.unix_path(RECORDER_WINDOWS_PATH).with_suffix(".log")

    def recorded_command_lines(self):
        """The command line of each start of the recording browser, in order."""
        log = self.wine_recorder_log
        return log.read_text(encoding="utf-8").splitlines() if log.exists() else []

    def clear_recorded_command_lines(self):
        self.wine_recorder_log.unlink(missing_ok=True)

    def at_dpi(self, dpi, root: pathlib.Path):
        """This desktop seen through a copy of its prefix in root whose display has dpi dots
        per inch: its own wineserver, the same X display. Close it with close_prefix()."""
        scaled = copy.copy(self)
        scaled.root = root
        scaled.prefix = root / "prefix"
        scaled.wine_env = dict(self.wine_env, WINEPREFIX=str(scaled.prefix))
        _copy_prefix(self.prefix, scaled.prefix)
        try:
            # The session's own entries again: the copy may predate their saving.
            scaled.import_registry(registry_file() + "\r\n" + dpi_registry_entries(dpi))
        except BaseException:
            scaled.close_prefix()
            raise
        return scaled

    def close_prefix(self):
        """Ends the prefix's wineserver and with it every Wine process that runs in it."""
        if self.wine_env is not None:
            for option in ("-k", "-w"):
                subprocess.run(["wineserver", option], env=self.wine_env, timeout=30,
                               check=False)

    def close(self):
        self.close_prefix()
        super().close()


def dpi_registry_entries(dpi):
    """The display's dots per inch, which Wine 8 reads when a process starts (winecfg's
    setting; the Fonts key of the current hardware profile works as well)."""
    return "\r\n".join(["[HKEY_CURRENT_USER\\Control Panel\\Desktop]",
                         f'"LogPixels"=dword:{dpi:08x}', ""])


def _copy_prefix(source, target):
    """A working copy of a prefix in well under a second, where a new one takes ten: the
    system's own files are shared as hard links, since Wine only reads them; everything
    it may write in place (the registry, the .ini files, the users' folders) is copied.
    The source may be in use: Wine replaces its registry files whole."""
    system = source / "drive_c" / "windows"

    def link_or_copy(from_path, to_path):
        path = pathlib.Path(from_path)
        if path.is_relative_to(system) and path.suffix.lower() != ".ini":
            os.link(from_path, to_path)
        else:
            shutil.copy2(from_path, to_path)

    shutil.copytree(source, target, symlinks=True, copy_function=link_or_copy)


def windows_path(path):
    """A Unix path as Windows programs under Wine see it, on drive Z:."""
    return "Z:" + str(pathlib.Path(path).resolve()).replace("/", "\\")

