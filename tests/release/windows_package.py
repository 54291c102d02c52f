"""What the Windows artifacts' test reads from outside: Shell Links, a Wine prefix's registry
and files at rest, the MSI's summary information, and the window on the X server."""

import pathlib
import re
import struct

from Xlib import X

# [MS-SHLLINK] LinkFlags
HAS_LINK_TARGET_ID_LIST = 0x01
HAS_LINK_INFO = 0x02
STRING_DATA_FLAGS = (("name", 0x04), ("relative_path", 0x08), ("working_dir", 0x10),
                     ("arguments", 0x20), ("icon_location", 0x40))
IS_UNICODE = 0x80
VOLUME_ID_AND_LOCAL_BASE_PATH = 0x01


def read_shell_link(data):
    """The target and the strings of a .lnk file: local_base_path (from LinkInfo, Unicode
    where given), and name, relative_path, working_dir, arguments, icon_location."""
    header_size, = struct.unpack_from("<I", data, 0)
    if header_size != 0x4C or data[4:20] != bytes.fromhex("0114020000000000c000000000000046"):
        raise ValueError("not a Shell Link")
    flags, = struct.unpack_from("<I", data, 0x14)
    offset, link = header_size, {}
    if flags & HAS_LINK_TARGET_ID_LIST:
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    if flags & HAS_LINK_INFO:
        link["local_base_path"] = _local_base_path(data, offset)
        offset += struct.unpack_from("<I", data, offset)[0]
    for name, flag in STRING_DATA_FLAGS:
        if flags & flag:
            count, = struct.unpack_from("<H", data, offset)
            offset += 2
            size = count * 2 if flags & IS_UNICODE else count
            raw = data[offset:offset + size]
            # Wine counts the terminating NUL as well.
            link[name] = raw.decode("utf-16-le" if flags & IS_UNICODE else "latin-1").rstrip("\0")
            offset += size
    return link


def _local_base_path(data, start):
    (size, header_size, info_flags, _volume, ansi_offset, _network, _suffix) = \
        struct.unpack_from("<7I", data, start)
    if not info_flags & VOLUME_ID_AND_LOCAL_BASE_PATH:
        return None
    if header_size >= 0x24:  # a Unicode copy follows the ANSI one
        unicode_offset, = struct.unpack_from("<I", data, start + 0x1C)
        raw = data[start + unicode_offset:start + size]
        return raw.decode("utf-16-le").split("\0", 1)[0]
    raw = data[start + ansi_offset:start + size]
    return raw.split(b"\0", 1)[0].decode("latin-1")


# -- a prefix at rest (its wineserver ended, so that the registry is saved) ----------------
REGISTRY_FILES = ("system.reg", "user.reg", "userdef.reg")
_KEY_LINE = re.compile(r"^\[(.+)\](?: \d+)?$")


def registry(prefix: pathlib.Path):
    """{(file, key): {value name: data}} of Wine's registry files, without the times Wine
    writes beside each key."""
    keys = {}
    for name in REGISTRY_FILES:
        current = None
        text = (prefix / name).read_text(encoding="utf-8", errors="surrogateescape")
        for line in text.replace("\\\n  ", "").splitlines():
            found = _KEY_LINE.match(line)
            if found:
                current = keys.setdefault((name, found.group(1)), {})
            elif current is not None and line and not line.startswith("#"):
                value_name, _, data = line.partition("=")
                current[value_name] = data
    return keys


def registry_changes(before, after):
    """(keys added, keys removed, values added, values removed, values changed) as sets of
    (file, key) and (file, key, value name)."""
    added_keys = after.keys() - before.keys()
    removed_keys = before.keys() - after.keys()
    common = after.keys() & before.keys()
    added = {(*key, name) for key in common for name in after[key].keys() - before[key].keys()}
    removed = {(*key, name) for key in common for name in before[key].keys() - after[key].keys()}
    changed = {(*key, name) for key in common for name in after[key].keys() & before[key].keys()
               if after[key][name] != before[key][name]}
    return added_keys, removed_keys, added, removed, changed


def files(prefix: pathlib.Path):
    """{path under drive_c: size, or None for a folder}."""
    drive = prefix / "drive_c"
    found = {}
    for path in drive.rglob("*"):
        if path.is_symlink():
            continue
        relative = path.relative_to(drive).as_posix()
        found[relative] = None if path.is_dir() else path.stat().st_size
    return found


# -- the MSI's summary information -------------------------------------------------------
FILETIME_TO_UNIX = 11_644_473_600


def summary_information(msi):
    import gi
    gi.require_version("Libmsi", "1.0")
    from gi.repository import Libmsi
    database = Libmsi.Database.new(str(msi), Libmsi.DbFlags.READONLY, None)
    summary = Libmsi.SummaryInfo.new(database, 0)
    return {
        "template": summary.get_string(Libmsi.Property.TEMPLATE),
        "package_code": summary.get_string(Libmsi.Property.UUID),
        "created": summary.get_filetime(Libmsi.Property.CREATED_TM) // 10_000_000
        - FILETIME_TO_UNIX,
        "last_saved": summary.get_filetime(Libmsi.Property.LASTSAVED_TM) // 10_000_000
        - FILETIME_TO_UNIX,
        "word_count": summary.get_int(Libmsi.Property.SOURCE),
    }


# -- the X server ------------------------------------------------------------------------
def windows_titled(x, title):
    """Every mapped top-level client window whose _NET_WM_NAME is title, with the process
    id Wine gives it."""
    net_name, utf8, pid_atom = (x.intern_atom(name) for name in
                                ("_NET_WM_NAME", "UTF8_STRING", "_NET_WM_PID"))
    found = []
    stack = [x.screen().root]
    while stack:
        window = stack.pop()
        name = window.get_full_property(net_name, utf8)
        if name is not None and bytes(name.value).decode("utf-8") == title:
            if window.get_attributes().map_state == X.IsViewable:
                pid = window.get_full_property(pid_atom, X.AnyPropertyType)
                found.append((window, pid.value[0] if pid is not None else None))
        stack.extend(window.query_tree().children)
    return found
