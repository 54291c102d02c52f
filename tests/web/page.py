"""The page in headless Chromium: opening it, and reaching its controls by the names the
form gives them, as a user reaches them, with real input events."""

import base64
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# Each unit of the form, as the page shows it.
SELECTORS = {
    "编辑框1": 'input[aria-label="输入"]',
    "编辑框2": 'input[aria-label="输出"]',
    "按钮1": "button:nth-of-type(1)",
    "按钮2": "button:nth-of-type(2)",
    "超级链接框1": '[role="link"]',
}
CAPTIONS = {"按钮1": "解密", "按钮2": "加密"}

NAME_OF_FOCUS = """
const focused = document.activeElement;
const names = arguments[0];
for (const [name, selector] of Object.entries(names)) {
  if (document.querySelector(selector) === focused) return name;
}
return focused ? focused.tagName : null;
"""


def wait_for(condition, timeout=5.0, step=0.02, what="a condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(step)


class Page:
    def __init__(self, driver, url):
        self.driver = driver
        self.url = url

    def open(self):
        self.driver.get(self.url)
        wait_for(lambda: self.driver.execute_script(
            "return document.documentElement.dataset.ready"), what="the page to start")
        return self

    def element(self, unit):
        return self.driver.find_element(By.CSS_SELECTOR, SELECTORS[unit])

    def text_of(self, unit):
        return self.driver.execute_script("return arguments[0].value", self.element(unit))

    def focus(self):
        return self.driver.execute_script(NAME_OF_FOCUS, SELECTORS)

    def click(self, unit):
        ActionChains(self.driver).move_to_element(self.element(unit)).click().perform()

    def keys(self, *keys):
        chain = ActionChains(self.driver)
        for key in keys:
            chain.send_keys(key)
        chain.perform()

    def insert_text(self, text):
        """Text as an input method or the on-screen keyboard commits it."""
        self.driver.execute_cdp_cmd("Input.insertText", {"text": text})

    def fill(self, unit, text):
        """Replaces the box's text as a user would: typed when it is short ASCII, committed
        as by an input method otherwise."""
        self.click(unit)
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL) \
            .perform()
        if text == "":
            self.keys(Keys.BACKSPACE)
        elif len(text) <= 40 and all(0x20 < ord(c) < 0x7F for c in text):
            self.keys(text)
        else:
            self.insert_text(text)
        return self.text_of(unit)

    def copy_output_to_input(self):
        """The output box's text into the input box through the browser's clipboard."""
        for unit, key in (("编辑框2", "c"), ("编辑框1", "v")):
            self.click(unit)
            ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").send_keys(key) \
                .key_up(Keys.CONTROL).perform()

    def screenshot(self):
        return base64.b64decode(self.driver.execute_cdp_cmd(
            "Page.captureScreenshot", {"format": "png"})["data"])

    def rect(self, unit):
        """The unit's rectangle in CSS pixels of the viewport."""
        return self.driver.execute_script(
            "const r = arguments[0].getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];", self.element(unit))
