"""The page as a whole: one file that asks for nothing else, the form as laid out, and the
form on a phone, where taps and the on-screen keyboard work it."""

import json

import pytest

from conftest import chromium, page_url
from page import Page
from test_commands import CASES

# The form's places and sizes, in CSS pixels from the client area's corner.
PLACES = {
    "编辑框1": [24, 16, 216, 24],
    "按钮1": [48, 51, 56, 26],
    "按钮2": [157, 51, 56, 26],
    "编辑框2": [24, 88, 216, 24],
    "超级链接框1": [16, 120, 216, 16],
}


def requests_of(driver):
    sent = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            sent.append(message["params"]["request"]["url"])
    return sent


def test_the_page_requests_nothing_beyond_itself(browser):
    browser.get_log("performance")  # what earlier tests left
    page = Page(browser, page_url("SHIFTPAD_PAGE")).open()
    page.fill("编辑框1", "软件来自Quorrin论坛")
    page.click("按钮2")
    assert requests_of(browser) == [page.url]
    assert browser.execute_script("return document.querySelectorAll('[src], [href]').length") == 1
    assert browser.execute_script(
        "return document.querySelector('link[rel=icon]').href.startsWith('data:image/svg+xml')")


def test_controls_stand_at_the_forms_places_in_the_centre(page, artifacts):
    form = page.driver.execute_script(
        "const r = document.getElementById('form').getBoundingClientRect();"
        "return [r.left, r.top, r.width, r.height, innerWidth, innerHeight]")
    left, top, width, height, view_width, view_height = form
    for unit, place in PLACES.items():
        x, y, w, h = page.rect(unit)
        assert [x - left, y - top, w, h] == place, unit
    assert abs(left + width / 2 - view_width / 2) <= 0.5
    assert abs(top + height / 2 - view_height / 2) <= 0.5
    page.fill("编辑框1", "软件来自Quorrin论坛")
    page.click("按钮2")
    (artifacts / "shiftpad-web.png").write_bytes(page.screenshot())


@pytest.fixture(scope="module")
def phone():
    with chromium(375, 667, phone=True) as driver:
        yield Page(driver, page_url("SHIFTPAD_PAGE")).open()


def test_on_a_phone_the_form_is_wholly_visible_without_sideways_scrolling(phone):
    driver = phone.driver
    view_width, view_height, scroll_width = driver.execute_script(
        "return [innerWidth, innerHeight, document.documentElement.scrollWidth]")
    assert (view_width, scroll_width) == (375, 375)
    for unit in PLACES:
        x, y, w, h = phone.rect(unit)
        assert 0 <= x and x + w <= view_width and 0 <= y and y + h <= view_height, unit


def tap(page, unit):
    x, y, w, h = page.rect(unit)
    point = {"x": x + w / 2, "y": y + h / 2}
    for kind, points in (("touchStart", [point]), ("touchEnd", [])):
        page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def test_on_a_phone_taps_and_the_on_screen_keyboard_work_the_form(phone, artifacts):
    case = next(c for c in CASES if c["id"] == "chinese-encrypt")
    tap(phone, "编辑框1")
    assert phone.focus() == "编辑框1"
    # As the on-screen keyboard commits a word, then as it pastes the rest.
    phone.insert_text(case["input"][:4])
    phone.insert_text(case["input"][4:])
    tap(phone, "按钮2")
    assert phone.text_of("编辑框2") == case["expected"]
    (artifacts / "shiftpad-web-phone.png").write_bytes(phone.screenshot())
