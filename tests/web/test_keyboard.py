"""Keys by the window's rules: Tab and Shift+Tab follow the focus order and never reach
the link; Enter, F1 and Esc do nothing, and the browser does nothing with them either; the
focus comes back to its control when the page's tab is active again."""

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page import wait_for

ORDER = ["编辑框1", "编辑框2", "按钮1", "按钮2"]

# Records, once each key's handling is over, whether the browser's own action was prevented.
RECORD_PREVENTED = """
window.prevented = [];
window.addEventListener('keydown', (event) => {
  setTimeout(() => window.prevented.push([event.key, event.defaultPrevented]));
}, true);
"""


def tab_to(page, unit):
    for _ in range(len(ORDER)):
        if page.focus() == unit:
            return
        page.keys(Keys.TAB)
    assert page.focus() == unit, f"Tab does not reach {unit}"


def test_focus_starts_in_the_input_box_and_typing_goes_there(page):
    assert page.focus() == "编辑框1"
    page.keys("abc")
    assert page.text_of("编辑框1") == "abc"


def test_tab_cycles_through_the_focus_order_and_wraps(page):
    seen = []
    for _ in range(2 * len(ORDER)):
        page.keys(Keys.TAB)
        seen.append(page.focus())
    assert seen == (ORDER[1:] + ORDER[:1]) * 2


def test_shift_tab_cycles_backwards_and_wraps(page):
    seen = []
    for _ in range(len(ORDER) + 1):
        ActionChains(page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT) \
            .perform()
        seen.append(page.focus())
    assert seen == ["按钮2", "按钮1", "编辑框2", "编辑框1", "按钮2"]


def test_an_edit_box_reached_by_tab_or_shift_tab_has_its_text_selected(page):
    page.fill("编辑框2", "xyz")
    page.fill("编辑框1", "abc")
    tab_to(page, "编辑框2")
    page.keys("q")  # replaces the selection
    assert page.text_of("编辑框2") == "q"
    ActionChains(page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT) \
        .perform()
    page.keys("d")
    assert page.text_of("编辑框1") == "d"


@pytest.mark.parametrize("start", ["编辑框1", "按钮2"])
@pytest.mark.parametrize("key", [Keys.ENTER, Keys.F1, Keys.ESCAPE],
                         ids=["Enter", "F1", "Esc"])
def test_enter_f1_and_esc_do_nothing(page, key, start):
    page.fill("编辑框1", "abc")
    page.fill("编辑框2", "#")
    tab_to(page, start)
    page.driver.execute_script(RECORD_PREVENTED)
    page.keys(key)
    assert page.focus() == start
    assert page.text_of("编辑框1") == "abc"
    assert page.text_of("编辑框2") == "#", "the key ran a command"
    assert len(page.driver.window_handles) == 1
    assert page.driver.execute_script("return document.documentElement.dataset.ready") == "yes"
    prevented = page.driver.execute_script("return window.prevented")
    if key == Keys.F1:
        # The browser's own help must not open.
        assert prevented == [["F1", True]]
    if key == Keys.ENTER and start == "按钮2":
        # A browser clicks a focused button on Enter; the window's button does not.
        assert prevented == [["Enter", True]]


def test_space_on_a_focused_button_clicks_it(page):
    page.fill("编辑框1", "abc")
    tab_to(page, "按钮2")
    page.keys(Keys.SPACE)
    assert page.text_of("编辑框2") == "bdf"


def test_the_focus_comes_back_to_its_control_after_another_tab(page):
    """The tab's window losing and regaining the focus reaches the runtime, which gives the
    focus back to the control that had it."""
    tab_to(page, "按钮1")
    own = page.driver.current_window_handle
    page.driver.switch_to.new_window("tab")
    page.driver.switch_to.window(own)
    wait_for(lambda: page.driver.execute_script("return document.hasFocus()"),
             what="the page's tab to have the focus again")
    assert page.focus() == "按钮1"
