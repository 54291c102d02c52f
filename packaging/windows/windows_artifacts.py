#!/usr/bin/python3
"""Writes the Windows release artifacts from an optimised MinGW build: the portable zip
and the per-user MSI, byte for byte the same for the same build and SOURCE_DATE_EPOCH.

    windows_artifacts.py BUILD_DIR OUT_DIR

make_windows_artifacts.sh sets SOURCE_DATE_EPOCH when the caller has not.
SHIFTPAD_PACKAGE_VERSION (three numbers) overrides the version: for the upgrade test only.
"""

import datetime
import hashlib
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import uuid
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
REPOSITORY = HERE.parents[1]
EXE_IN_BUILD = pathlib.Path("src/platform/win32/shiftpad.exe")
ICON = REPOSITORY / "packaging/icons/shiftpad.ico"
LICENSE = REPOSITORY / "LICENSE"
VERSION_RECORD = REPOSITORY / "src/core/app/version_record.h"
# Fixed for good: the product and package codes of every version are drawn from it, so
# that a build never depends on a random number.
CODE_NAMESPACE = uuid.UUID("a3b1cd30-c7ad-4e03-975c-8dd1bd0bb619")
# Zip times are DOS times, which start in 1980.
ZIP_EPOCH = datetime.datetime(1980, 1, 1, tzinfo=datetime.timezone.utc)
# Seconds from 1601, where Windows file times start, to 1970.
FILETIME_TO_UNIX = 11_644_473_600
ZIP_MODES = {"shiftpad.exe": 0o100755, "LICENSE": 0o100644, "README.txt": 0o100644}


class PackagingError(Exception):
    pass


def release_version(cache):
    """Major.minor.patch of the build: the override, the build's CMake project version or
    the core's version record, in that order."""
    found = re.search(r"^CMAKE_PROJECT_VERSION:\w+=(\S+)$", cache, re.M)
    if os.environ.get("SHIFTPAD_PACKAGE_VERSION"):
        full = os.environ["SHIFTPAD_PACKAGE_VERSION"]
    elif found:
        full = found.group(1)
    else:
        record = re.search(r"\.file_version = \{(\d+), (\d+), (\d+), (\d+)\}",
                           VERSION_RECORD.read_text(encoding="utf-8"))
        full = ".".join(record.groups())
    parts = full.split(".")
    if len(parts) < 3 or not all(part.isdigit() for part in parts):
        raise PackagingError(f"not a version: {full!r}")
    return ".".join(parts[:3])


def check_release_build(build_dir, cache):
    if not re.search(r"^CMAKE_BUILD_TYPE:\w+=Release$", cache, re.M):
        raise PackagingError(f"{build_dir} is not a Release build")
    exe = build_dir / EXE_IN_BUILD
    if not exe.is_file():
        raise PackagingError(f"no {exe}: build the target shiftpad first")
    return exe


def crlf(text):
    """Notepad before Windows 10 shows a lone LF as nothing."""
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode()


def windows_text(text):
    """It also reads text without a byte-order mark in the ANSI code page."""
    return "\ufeff".encode() + crlf(text)


def write_zip(path, members, epoch):
    """members: (name, bytes) in the order they go in; every time and mode fixed."""
    stamp = max(datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc), ZIP_EPOCH)
    with zipfile.ZipFile(path, "w") as archive:
        for name, data in members:
            info = zipfile.ZipInfo(name, stamp.timetuple()[:6])
            info.create_system = 3  # Unix, so that the modes below are what unzip gives
            info.external_attr = ZIP_MODES[name] << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data, compresslevel=9)


def product_code(version):
    return uuid.uuid5(CODE_NAMESPACE, f"Shiftpad ProductCode {version}")


def package_code(version, contents):
    """The package code names one exact package: a change of any file it is made of gives
    another, the same files the same."""
    digest = hashlib.sha256(version.encode())
    for data in contents:
        digest.update(hashlib.sha256(data).digest())
    return uuid.uuid5(CODE_NAMESPACE, f"Shiftpad PackageCode {digest.hexdigest()}")


def braced(code):
    return "{" + str(code).upper() + "}"


def write_msi(path, exe, version, epoch):
    with tempfile.TemporaryDirectory(prefix="shiftpad-msi-") as folder:
        stage = pathlib.Path(folder)
        # wixl takes sources relative to the folder it runs in, and gcab writes each
        # file's modification time into the cabinet.
        contents = {"shiftpad.wxs": (HERE / "shiftpad.wxs").read_bytes(),
                    "shiftpad.exe": exe.read_bytes(), "shiftpad.ico": ICON.read_bytes(),
                    "LICENSE.txt": crlf(LICENSE.read_text(encoding="utf-8"))}
        for name, data in contents.items():
            (stage / name).write_bytes(data)
            os.utime(stage / name, (epoch, epoch))
        defines = {"Version": version, "ProductCode": braced(product_code(version)),
                   "Exe": "shiftpad.exe", "Icon": "shiftpad.ico", "License": "LICENSE.txt"}
        subprocess.run(["wixl", "-a", "x64", "-o", "out.msi", "shiftpad.wxs",
                        *[word for name, value in defines.items()
                          for word in ("-D", f"{name}={value}")]],
                       cwd=stage, check=True)
        code = braced(package_code(version, contents.values()))
        fix_summary_information(stage / "out.msi", code, epoch)
        shutil.copyfile(stage / "out.msi", path)


def fix_summary_information(msi, code, epoch):
    """wixl draws the package code at random and stamps the package with the time it ran;
    msitools' own library puts the derived code and the source's time in their place and
    names the package's language. The tables and the cabinet stay as wixl wrote them."""
    try:
        import gi
        gi.require_version("Libmsi", "1.0")
        from gi.repository import Libmsi
    except (ImportError, ValueError) as error:
        raise PackagingError(f"libmsi for Python is missing (gir1.2-libmsi-1.0): {error}")
    database = Libmsi.Database.new(str(msi), Libmsi.DbFlags.TRANSACT, None)
    summary = Libmsi.SummaryInfo.new(database, 20)
    summary.set_string(Libmsi.Property.UUID, code)
    summary.set_string(Libmsi.Property.TEMPLATE, "x64;2052")
    filetime = (epoch + FILETIME_TO_UNIX) * 10_000_000
    for stamp in (Libmsi.Property.CREATED_TM, Libmsi.Property.LASTSAVED_TM):
        summary.set_filetime(stamp, filetime)
    summary.persist()
    database.commit()


def main(argv):
    if len(argv) != 3:
        raise PackagingError("usage: windows_artifacts.py BUILD_DIR OUT_DIR")
    build_dir, out_dir = pathlib.Path(argv[1]).resolve(), pathlib.Path(argv[2]).resolve()
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    cache = (build_dir / "CMakeCache.txt").read_text(encoding="utf-8")
    exe = check_release_build(build_dir, cache)
    version = release_version(cache)
    out_dir.mkdir(parents=True, exist_ok=True)
    zip_path = out_dir / f"shiftpad-{version}-windows-x64.zip"
    msi_path = out_dir / f"shiftpad-{version}-windows-x64.msi"
    readme = (HERE / "README.txt").read_text(encoding="utf-8").replace("@VERSION@", version)
    write_zip(zip_path, [("shiftpad.exe", exe.read_bytes()),
                         ("LICENSE", crlf(LICENSE.read_text(encoding="utf-8"))),
                         ("README.txt", windows_text(readme))], epoch)
    write_msi(msi_path, exe, version, epoch)
    print(zip_path)
    print(msi_path)


if __name__ == "__main__":
    try:
        main(sys.argv)
    except (PackagingError, OSError, subprocess.CalledProcessError) as error:
        sys.exit(f"windows_artifacts.py: {error}")
