"""What a screen reader is given: the accessibility tree as Chromium builds it."""

WANTED_ROLES = {"textbox", "button", "link"}


def interesting_nodes(tree):
    for node in tree["nodes"]:
        if node.get("ignored"):
            continue
        role = node.get("role", {}).get("value")
        if role in WANTED_ROLES or role == "RootWebArea":
            yield role, node.get("name", {}).get("value")


def test_controls_have_their_names_and_roles_in_reading_order(page):
    tree = page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
    nodes = list(interesting_nodes(tree))
    assert nodes == [
        ("RootWebArea", "加解密程序 \u00a0By:Voskar"),
        ("textbox", "输入"),
        ("button", "解密"),
        ("button", "加密"),
        ("textbox", "输出"),
        ("link", "软件来自Quorrin论坛"),
    ]


def test_the_title_keeps_both_blanks_and_the_page_its_language(page):
    title, language = page.driver.execute_script(
        "return [document.title, document.documentElement.lang]")
    # The page's title collapses runs of blanks; a no-break space keeps the second.
    assert title == "加解密程序 \u00a0By:Voskar"
    assert language == "zh-CN"


def test_the_link_is_out_of_the_keyboards_reach(page):
    assert page.driver.execute_script("return arguments[0].tabIndex", page.element("超级链接框1")) < 0
