"""Qt's own texts in the desktop's language: on a Chinese desktop the edit boxes' context
menu is Chinese. The locale is made for the test alone, without touching the system."""

import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import time

import pytest

from desktop import wait_for
from shiftpad import center, running, xdotool

MNEMONIC = re.compile(r"\(&?[A-Z]\)$")  # Chinese menus show the access key as "(C)"


@pytest.fixture(scope="module")
def chinese_desktop(artifacts):
    """The environment of a zh_CN.UTF-8 desktop. The locale is compiled into the artifacts
    folder once for this C library, which takes seconds, and reused."""
    if shutil.which("localedef") is None:
        pytest.fail("localedef is not installed (Debian packages libc-bin and locales)")
    libc = os.confstr("CS_GNU_LIBC_VERSION").replace(" ", "-")
    folder = artifacts / f"locales-{libc}"
    if not (folder / "zh_CN.UTF-8").is_dir():
        making = pathlib.Path(tempfile.mkdtemp(prefix="locales-", dir=artifacts))
        subprocess.run(["localedef", "-i", "zh_CN", "-f", "UTF-8",
                        str(making / "zh_CN.UTF-8")], check=True, timeout=120,
                       capture_output=True)
        try:
            making.rename(folder)
        except OSError:  # another run has made it meanwhile
            shutil.rmtree(making, ignore_errors=True)
    return {"LANG": "zh_CN.UTF-8", "LC_ALL": "zh_CN.UTF-8", "LOCPATH": str(folder)}


def _label(menu_item):
    """An entry's text without its shortcut and access key: "复制(C)\\tCtrl+C" is "复制"."""
    return MNEMONIC.sub("", menu_item.name.split("\t")[0])


def test_the_input_boxs_context_menu_is_chinese_and_esc_closes_only_the_menu(
        chinese_desktop, desktop, exe, artifacts, request):
    import pyatspi
    import atspi_view  # needs the session's bus in the environment
    log = artifacts / "e2e-logs" / f"{request.node.name}.log"
    with atspi_view.ShownNodes(pyatspi.ROLE_POPUP_MENU) as popups, \
            running(desktop, exe, log, chinese_desktop) as app:
        app.move_to(*center("编辑框1"))
        xdotool("click", "3")
        menu = popups.wait()
        labels = [_label(node) for node in atspi_view.children(menu)
                  if node.getRole() == pyatspi.ROLE_MENU_ITEM]
        assert "复制" in labels and "粘贴" in labels, labels
        assert all(re.search(r"[\u4e00-\u9fff]", label) for label in labels), labels

        app.key("Escape")
        wait_for(lambda: not atspi_view.is_showing(menu), 5, 0.05, "Esc to close the menu")
        time.sleep(0.3)  # a close of the window would have come by now
        assert app.process.poll() is None, "Esc on the menu closed the window"
        app.key("Escape")
        assert app.wait_for_exit(5) == 0
