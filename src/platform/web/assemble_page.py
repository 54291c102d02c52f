#!/usr/bin/python3
"""Writes the page as one self-contained file: the template with its style, its script, the
module (base64) and the icon (a data: address) inside, and a Content-Security-Policy that
admits exactly that style and that script by their SHA-256 and forbids every request.
The same inputs always give the same bytes."""
import argparse
import base64
import hashlib
import pathlib


def sha256_source(text: str) -> str:
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def main() -> None:
    parser = argparse.ArgumentParser()
    for name in ("template", "style", "script", "module", "icon", "output"):
        parser.add_argument("--" + name, required=True, type=pathlib.Path)
    args = parser.parse_args()

    style = args.style.read_text(encoding="utf-8")
    script = args.script.read_text(encoding="utf-8")
    module = base64.b64encode(args.module.read_bytes()).decode("ascii")
    icon = "data:image/svg+xml;base64," + base64.b64encode(args.icon.read_bytes()).decode("ascii")
    policy = "; ".join([
        "default-src 'none'",
        f"script-src {sha256_source(script)} 'wasm-unsafe-eval'",
        f"style-src {sha256_source(style)}",
        "img-src data:",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    page = args.template.read_text(encoding="utf-8")
    for placeholder, value in (("@CSP@", policy), ("@ICON@", icon), ("@STYLE@", style),
                               ("@MODULE@", module), ("@SCRIPT@", script)):
        if placeholder not in page:
            raise SystemExit(f"{args.template}: no {placeholder}")
        page = page.replace(placeholder, value, 1)
    args.output.write_text(page, encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
