#!/usr/bin/env python3
"""How soon the game's page shows something: headless Chromium loads the page and reads its own
paint timings (first paint, first contentful paint: the title card over its colour) and when the
game's first frame came (the page logs it). Serves ROOT (default build/web; the bare web/ folder
times the page alone, before any module could arrive).

    bench/web/page_first_paint.py [ROOT] [--runs N]
"""
import argparse
import functools
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def browser():
    profile = tempfile.mkdtemp(prefix="shaftfire-paint-")
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for arg in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--user-data-dir=" + profile,
                "--window-size=540,960"]:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(options=options, service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"))
    return driver, profile


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("root", nargs="?", default="build/web")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=args.root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    paints, frames = {"first-paint": [], "first-contentful-paint": []}, []
    card = None
    for _ in range(args.runs):
        # A fresh browser and profile each time: a first visit, with nothing of the last load
        # (its game still drawing) competing for the machine.
        driver, profile = browser()
        try:
            driver.get("about:blank")  # the browser's own start (its GPU process) stays out of the figure
            time.sleep(0.5)
            driver.get(url)
            time.sleep(1.0)
            for entry in driver.execute_script("return performance.getEntriesByType('paint').map(e => [e.name, e.startTime])"):
                if entry[0] in paints:
                    paints[entry[0]].append(entry[1])
            deadline = time.monotonic() + 20
            while time.monotonic() < deadline and os.path.exists(os.path.join(args.root, "shaftfire.js")):
                lines = [e["message"] for e in driver.get_log("browser") if "first frame after" in e["message"]]
                if lines:
                    frames.append(float(lines[-1].split("first frame after ")[1].split(" ms")[0]))
                    break
                time.sleep(0.1)
            card = driver.execute_script(
                "const l = document.getElementById('loading'), t = document.getElementById('loading-title'); "
                "return l && t ? [getComputedStyle(l).backgroundColor, t.textContent] : ['none', 'no loading card']")
        finally:
            driver.quit()
            shutil.rmtree(profile, ignore_errors=True)
    server.shutdown()
    for name, values in list(paints.items()) + [("game's first frame", frames)]:
        if values:
            print(f"{name}: median {statistics.median(values):.0f} ms, min {min(values):.0f}, max {max(values):.0f} "
                  f"({len(values)} loads)")
        else:
            print(f"{name}: not reached")
    print(f"loading card at the end: {card[1]!r} over {card[0]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
