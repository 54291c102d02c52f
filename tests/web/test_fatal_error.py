"""A fatal error on the page: the runtime's message shows, and the form takes no more input
until the page is reloaded. The failing build refuses text blocks of 4096 bytes or more."""

from selenium.common.exceptions import ElementNotInteractableException

LONG = "a" * 5000


def test_an_allocation_failure_shows_the_message_and_stops_the_form(failing_page):
    page = failing_page
    page.fill("编辑框1", "abc")
    page.click("按钮2")
    assert page.text_of("编辑框2") == "bdf", "short texts work as usual"

    page.fill("编辑框1", LONG)
    page.click("按钮2")
    driver = page.driver
    message = driver.execute_script(
        "const m = document.getElementById('fatal'); return m.hidden ? null : m.textContent")
    assert message and "memory" in message.lower(), message
    assert driver.execute_script("return document.getElementById('form').inert") is True
    assert page.text_of("编辑框2") == "bdf"
    # The dead form takes neither clicks nor keys.
    for unit in ("按钮1", "编辑框2"):
        try:
            page.click(unit)
        except ElementNotInteractableException:
            pass
    page.keys("x")
    assert page.text_of("编辑框2") == "bdf"
    assert page.text_of("编辑框1") == LONG


def test_a_reload_brings_the_form_back(failing_page):
    page = failing_page
    page.fill("编辑框1", LONG)
    page.click("按钮2")
    assert page.driver.execute_script("return document.getElementById('form').inert")
    page.open()
    assert not page.driver.execute_script("return document.getElementById('form').inert")
    page.fill("编辑框1", "abc")
    page.click("按钮1")
    assert page.text_of("编辑框2") == "```"
