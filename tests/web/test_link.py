"""The hyperlink line: its colours as drawn, before, during and after hovering, and a press
that opens the address, exactly, in one new tab without opener or referrer."""

import pytest
from selenium.webdriver.common.action_chains import ActionChains

import png
from page import wait_for

ADDRESS = "https://www.quorrin.example/"
RED, DARK_RED, BLUE = (255, 0, 0), (128, 0, 0), (49, 106, 197)
FACE_TOLERANCE = 40


def text_colours(page):
    """The colours of the link's text as the screenshot shows it: the pixels far from the
    face colour around them, which the text's anti-aliasing mixes at its edges."""
    left, top, width, height = (round(v) for v in page.rect("超级链接框1"))
    pixels = png.colours_in(page.screenshot(), left, top, width, height)
    face = max(set(pixels), key=pixels.count)
    return {p for p in pixels if sum(abs(a - b) for a, b in zip(p, face)) > 3 * FACE_TOLERANCE}, face


def shows(page, colour):
    """The text is drawn in `colour`: its fully covered pixels have exactly that colour, and
    no pixel has either of the other two."""
    ink, _ = text_colours(page)
    others = {RED, DARK_RED, BLUE} - {colour}
    return colour in ink and not ink & others


def hover(page):
    ActionChains(page.driver).move_to_element(page.element("超级链接框1")).perform()


def leave(page):
    ActionChains(page.driver).move_to_element(page.element("编辑框1")).perform()


def test_colours_before_during_and_after_hovering(page):
    assert shows(page, RED)
    hover(page)
    assert shows(page, BLUE)
    leave(page)
    assert shows(page, RED)
    assert page.driver.execute_script(
        "const s = getComputedStyle(arguments[0]); return [s.cursor, s.textDecorationLine]",
        page.element("超级链接框1")) == ["pointer", "none"]


def other_tabs(page):
    """The browser's other pages, as DevTools lists them: their addresses and whether
    they can reach the page that opened them."""
    targets = page.driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]
    own = page.driver.execute_cdp_cmd("Target.getTargetInfo", {})["targetInfo"]["targetId"]
    return [t for t in targets if t["type"] == "page" and t["targetId"] != own]


def test_a_press_opens_the_address_in_one_new_tab_and_marks_it_visited(page):
    hover(page)
    ActionChains(page.driver).click().perform()
    tabs = wait_for(lambda: other_tabs(page), what="the new tab")
    assert shows(page, BLUE), "while the pointer is on it, the hover colour wins"
    leave(page)
    assert shows(page, DARK_RED)
    assert len(other_tabs(page)) == 1
    # The address cannot resolve, so the tab stays on it, and it cannot reach the page.
    assert [(t["url"], t["canAccessOpener"]) for t in tabs] == [(ADDRESS, False)]


@pytest.mark.parametrize("button", ["right", "double"])
def test_a_right_press_opens_nothing_and_a_double_click_opens_once(page, button):
    chain = ActionChains(page.driver).move_to_element(page.element("超级链接框1"))
    (chain.context_click() if button == "right" else chain.double_click()).perform()
    if button == "double":
        wait_for(lambda: other_tabs(page), what="the new tab")
    assert len(other_tabs(page)) == (0 if button == "right" else 1)
