"""Fixtures: one headless Chromium per test session, the page opened afresh from file://
for each test; a phone-sized Chromium where a test asks for one."""

import contextlib
import os
import pathlib
import shutil
import sys

import pytest

HERE = pathlib.Path(__file__).resolve().parent
sys.path[:0] = [str(HERE), str(HERE.parent / "scenarios")]

from page import Page  # noqa: E402

SKIP_EXIT_CODE = 77  # CTest reports this as skipped
CHROMIUM = "/usr/bin/chromium"
DRIVER = "/usr/bin/chromedriver"


def pytest_sessionstart(session):
    try:
        import selenium  # noqa: F401
    except ImportError:
        pytest.exit("python3-selenium is not installed", returncode=SKIP_EXIT_CODE)
    if not (shutil.which(CHROMIUM) and shutil.which(DRIVER)):
        pytest.exit("chromium and chromium-driver are not installed", returncode=SKIP_EXIT_CODE)
    for variable in ("SHIFTPAD_PAGE", "SHIFTPAD_FAILING_PAGE"):
        if not os.path.isfile(os.environ.get(variable, "")):
            pytest.exit(f"set {variable} to the built page", returncode=2)


@pytest.fixture(scope="session")
def artifacts():
    path = pathlib.Path(os.environ.get("SHIFTPAD_ARTIFACTS", "artifacts")).resolve()
    path.mkdir(parents=True, exist_ok=True)
    return path


def page_url(variable):
    return pathlib.Path(os.environ[variable]).resolve().as_uri()


@contextlib.contextmanager
def chromium(width=800, height=600, phone=False):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    # No web address resolves, so the link's new tab can never reach the network.
    for argument in ("--headless=new", "--no-sandbox", "--host-resolver-rules=MAP * ~NOTFOUND",
                     f"--window-size={width},{height}", "--force-device-scale-factor=1",
                     "--lang=zh-CN", "--disable-extensions", "--no-first-run"):
        options.add_argument(argument)
    if phone:
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {"width": width, "height": height, "pixelRatio": 2, "touch": True},
            "userAgent": "Mozilla/5.0 (Linux; Android 13; Phone) Mobile"})
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    driver = webdriver.Chrome(service=Service(DRIVER), options=options)
    try:
        yield driver
    finally:
        driver.quit()


@pytest.fixture(scope="session")
def browser():
    with chromium() as driver:
        yield driver


@pytest.fixture
def page(browser):
    # Back to the one tab the page stands in, whatever the last test opened.
    for handle in browser.window_handles[1:]:
        browser.switch_to.window(handle)
        browser.close()
    browser.switch_to.window(browser.window_handles[0])
    return Page(browser, page_url("SHIFTPAD_PAGE")).open()


@pytest.fixture
def failing_page(browser):
    return Page(browser, page_url("SHIFTPAD_FAILING_PAGE")).open()
