"""The executable's resources and imports, read back from the built file with pefile."""

import os

import pefile
import pytest

LANGUAGE = 0x0804  # Chinese (Simplified, PRC)
VERSION_STRINGS = {
    "FileVersion": "1.0.0.0",
    "ProductVersion": "1.0.0.0",
    "FileDescription": "By:Voskar",
    "ProductName": "By:Voskar",
    "CompanyName": "By:Voskar",
    "Comments": "By:Voskar",
    "LegalCopyright": "https://www.quorrin.example/",
}
VOS__WINDOWS32, VFT_APP = 0x4, 0x1
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "advapi32.dll",
               "comctl32.dll", "ole32.dll", "oleacc.dll", "oleaut32.dll", "msvcrt.dll",
               "ucrtbase.dll", "uxtheme.dll", "shcore.dll", "shlwapi.dll", "comdlg32.dll",
               "imm32.dll"}


@pytest.fixture(scope="module")
def pe():
    image = pefile.PE(os.environ["SHIFTPAD_EXE"])
    yield image
    image.close()


def _entries(pe, resource_type):
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == resource_type:
            return entry.directory.entries
    return []


def _data(pe, entry):
    """The bytes and language of a named or numbered resource's one language entry."""
    (language,) = entry.directory.entries
    rva, size = language.data.struct.OffsetToData, language.data.struct.Size
    return pe.get_data(rva, size), language.id


def test_the_first_icon_group_is_default_icon_with_one_48_by_48_image_at_32_bits(pe):
    groups = _entries(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"])
    assert groups, "no icon group"
    assert str(groups[0].name) == "DEFAULT_ICON"
    data, _ = _data(pe, groups[0])
    reserved, kind, count = (int.from_bytes(data[i:i + 2], "little") for i in (0, 2, 4))
    assert (reserved, kind, count) == (0, 1, 1)
    entry = data[6:20]  # GRPICONDIRENTRY
    width, height = entry[0] or 256, entry[1] or 256
    bit_count = int.from_bytes(entry[6:8], "little")
    icon_id = int.from_bytes(entry[12:14], "little")
    assert (width, height, bit_count) == (48, 48, 32)
    icons = {icon.id: icon for icon in _entries(pe, pefile.RESOURCE_TYPE["RT_ICON"])}
    image, _ = _data(pe, icons[icon_id])
    if image.startswith(b"\x89PNG"):
        assert (int.from_bytes(image[16:20], "big"), int.from_bytes(image[20:24], "big")) \
            == (48, 48)
    else:  # BITMAPINFOHEADER: the height counts the colour and the mask image
        assert (int.from_bytes(image[4:8], "little"), int.from_bytes(image[8:12], "little"),
                int.from_bytes(image[14:16], "little")) == (48, 96, 32)


def test_the_version_record_holds_every_field(pe):
    fixed = pe.VS_FIXEDFILEINFO[0]
    one_zero_zero_zero = (0x00010000, 0x00000000)
    assert (fixed.FileVersionMS, fixed.FileVersionLS) == one_zero_zero_zero
    assert (fixed.ProductVersionMS, fixed.ProductVersionLS) == one_zero_zero_zero
    assert (fixed.FileOS, fixed.FileType) == (VOS__WINDOWS32, VFT_APP)
    (string_info,) = [info for info in pe.FileInfo[0] if info.Key == b"StringFileInfo"]
    (table,) = string_info.StringTable
    assert table.LangID == b"080404B0"
    strings = {key.decode(): value.decode() for key, value in table.entries.items()}
    assert strings == VERSION_STRINGS
    (var_info,) = [info for info in pe.FileInfo[0] if info.Key == b"VarFileInfo"]
    (translation,) = var_info.Var
    assert translation.entry == {b"Translation": "0x0804 0x04b0"}


def test_every_resource_is_in_chinese_simplified(pe):
    languages = {}
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for entry in kind.directory.entries:
            for language in entry.directory.entries:
                languages[(kind.id, str(entry.name or entry.id))] = language.id
    assert languages and set(languages.values()) == {LANGUAGE}, languages


def test_the_executable_imports_windows_system_dlls_only(pe):
    imported = {entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT}
    assert imported <= SYSTEM_DLLS, f"not a system DLL: {imported - SYSTEM_DLLS}"
    for runtime in ("libstdc++", "libgcc", "libwinpthread"):
        assert not any(runtime in name for name in imported), runtime
