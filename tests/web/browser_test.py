#!/usr/bin/python3
"""The browser build played in headless Chromium: the bots' sessions, the canvas, the saved store.

Run by scripts/test-web, which builds build/web/ and passes it in SHAFTFIRE_WEB_ROOT, and the
native game (when built) in SHAFTFIRE_NATIVE so the two can be compared."""
import functools
import http.server
import io
import os
import shutil
import sqlite3
import subprocess
import tempfile
import threading
import time
import unittest

from PIL import Image
from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

WEB_ROOT = os.environ.get("SHAFTFIRE_WEB_ROOT", "build/web")
NATIVE = os.environ.get("SHAFTFIRE_NATIVE", "")
SESSION_SECONDS = 240  # a full level-bot session takes about ten seconds here; a stuck one ends the test


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def serve(root):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """One headless Chromium with a fresh profile (so a fresh IndexedDB), and its console."""

    def __init__(self, base_url, before_load_script=None):
        self.profile = tempfile.mkdtemp(prefix="shaftfire-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for arg in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    "--disable-quic", "--user-data-dir=" + self.profile, "--window-size=540,960"]:
            options.add_argument(arg)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium refuses to run as root with its sandbox
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(options=options, service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"))
        if before_load_script:
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": before_load_script})
        self.base_url = base_url
        self.console = []

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, query):
        self.console = []
        self.driver.get(self.base_url + "/index.html" + query)

    def read_console(self):
        for entry in self.driver.get_log("browser"):
            text = entry["message"]
            # "url line:col \"text\"": keep the text the page printed.
            start = text.find('"')
            self.console.append(text[start + 1:-1].replace('\\"', '"') if start >= 0 else text)
        return self.console

    def wait(self, predicate, seconds, what):
        deadline = time.time() + seconds
        while time.time() < deadline:
            self.read_console()
            value = predicate()
            if value:
                return value
            time.sleep(0.25)
        self.read_console()
        raise AssertionError("timed out waiting for " + what + "; console:\n" + "\n".join(self.console[-30:]))

    def exit_status(self):
        return self.driver.execute_script("return window.shaftfireExitStatus")

    def wait_for_exit(self, seconds=SESSION_SECONDS):
        self.wait(lambda: self.exit_status() is not None, seconds, "the game to end")
        return self.exit_status()

    def line_starting(self, prefix):
        return next((line for line in self.read_console() if line.startswith(prefix)), None)

    def saved_rows(self):
        """The saved store as the page keeps it, read back with the host's SQLite."""
        files = self.driver.execute_script(
            "const out = {}; for (const name of Module.FS.readdir('/save'))"
            "  if (name.startsWith('prefs.db')) out[name] = Array.from(Module.FS.readFile('/save/' + name));"
            "return out;")
        folder = tempfile.mkdtemp(prefix="shaftfire-save-")
        try:
            for name, data in files.items():
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(bytes(data))
            with sqlite3.connect(os.path.join(folder, "prefs.db")) as db:
                return dict((key, (kind, value)) for key, kind, value in db.execute("SELECT key, kind, value FROM prefs"))
        finally:
            shutil.rmtree(folder, ignore_errors=True)


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = serve(WEB_ROOT)
        cls.base_url = "http://127.0.0.1:%d" % cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()

    def browser(self, **kwargs):
        browser = Browser(self.base_url, **kwargs)
        self.addCleanup(browser.close)
        return browser

    def play_level_bot(self, browser):
        browser.open("?bot&seed=11")
        status = browser.wait_for_exit()
        summary = browser.line_starting("level bot:")
        self.assertEqual(status, 0, "level bot session ended badly: " + str(summary))
        self.assertIsNotNone(browser.line_starting("shaftfire: "), "no end line")
        return summary

    def test_level_bot_plays_a_whole_session_the_same_each_time_and_as_the_native_game(self):
        browser = self.browser()
        first = self.play_level_bot(browser)
        self.assertNotIn("stopped", first)
        first_frame = browser.line_starting("shaftfire-page: first frame")
        print("\n  web: " + first + "\n  " + str(first_frame))
        second = self.play_level_bot(browser)
        self.assertEqual(first, second, "the same seed played differently in the browser")
        if not NATIVE:
            print("  (no native build given in SHAFTFIRE_NATIVE: not compared with it)")
            return
        native = subprocess.run([NATIVE, "--headless", "--bot", "--seed", "11"], capture_output=True, text=True,
                                timeout=SESSION_SECONDS, env={**os.environ, "SDL_AUDIODRIVER": "dummy"})
        native_summary = next((l for l in native.stdout.splitlines() if l.startswith("level bot:")), None)
        self.assertIsNotNone(native_summary, "the native game printed no level bot line")
        # The same seed plays the same game in every build: native GCC, native clang and the
        # browser (clang for WebAssembly, another standard library and maths library). When they
        # part, the first ride that parts says where to look.
        if native_summary != first:
            web_rides = [l for l in browser.console if l.startswith("level bot ride ")]
            native_rides = [l for l in native.stdout.splitlines() if l.startswith("level bot ride ")]
            split = next((i for i, (w, n) in enumerate(zip(web_rides, native_rides)) if w != n), None)
            detail = "\n  web:    " + first + "\n  native: " + native_summary
            if split is not None:
                detail += "\n  first different ride:\n    web:    " + web_rides[split] + "\n    native: " + native_rides[split]
            self.fail("the browser and the native game played seed 11 differently:" + detail)

    def test_a_ride_drawn_on_the_canvas_shows_the_shaft(self):
        browser = self.browser()
        # The ride starts near frame 434 and the bot runs as fast as frames go, hundreds a second
        # on a fast machine: the session must outlast the wait below, or the canvas shows its end.
        browser.open("?bot&seed=11&offscreen&frames=3000")
        browser.wait(lambda: any(line.endswith("-> ride") for line in browser.console), SESSION_SECONDS, "a ride")
        time.sleep(1.5)  # well into the ride
        shot = Image.open(io.BytesIO(browser.driver.find_element(By.ID, "canvas").screenshot_as_png)).convert("RGB")
        width, height = shot.size
        # The game's own column (the sides may be bars on a wide window): mostly lit, many colours.
        column = shot.crop((width // 4, 0, width * 3 // 4, height))
        pixels = list(column.getdata())
        lit = sum(1 for r, g, b in pixels if r + g + b > 90) / len(pixels)
        colours = len(set((r >> 4, g >> 4, b >> 4) for r, g, b in pixels))
        self.assertGreater(lit, 0.6, "the ride's canvas is mostly dark")
        self.assertGreater(colours, 40, "the ride's canvas is nearly flat")

    def test_armory_bot_finishes_and_its_purchases_survive_a_reload(self):
        browser = self.browser()
        browser.open("?scene=0&bot&save")  # `save`: the bot plays on the browser's own store
        status = browser.wait_for_exit()
        summary = browser.line_starting("bot:")
        self.assertEqual(status, 0, "Armory bot: " + str(summary))
        self.assertNotIn("stopped", summary)
        browser.wait(lambda: browser.driver.execute_script("return window.shaftfireSaved()"), 30, "the save to reach IndexedDB")
        before = browser.saved_rows()
        self.assertTrue(before, "the Armory bot's session saved nothing")
        browser.open("?scene=0&frames=60")  # a player's page on the same store, after a reload
        browser.wait_for_exit(60)
        after = browser.saved_rows()
        lost = {key: value for key, value in before.items() if after.get(key) != value}
        self.assertEqual(lost, {}, "saved values lost or changed by a reload")

    def test_a_second_tab_on_the_same_store_refuses_to_start(self):
        browser = self.browser()
        browser.open("?scene=0")
        browser.wait(lambda: browser.line_starting("shaftfire-page: first frame"), 60, "the first tab's game")
        browser.driver.switch_to.new_window("tab")
        browser.open("?scene=0")
        browser.wait(lambda: browser.exit_status() == "in-use", 30, "the second tab to refuse")
        text = browser.driver.find_element(By.ID, "message").text
        self.assertIn("already open in another tab", text)

    def test_a_browser_that_refuses_storage_plays_on_without_saving(self):
        refuse = ("Object.defineProperty(window, 'indexedDB', {get() {"
                  " throw new DOMException('storage is switched off', 'SecurityError'); }});")
        browser = self.browser(before_load_script=refuse)
        browser.open("?scene=0&frames=60")
        self.assertEqual(browser.wait_for_exit(60), 0)
        console = "\n".join(browser.console)
        self.assertIn("refuses to keep saved progress", console)
        self.assertIn("this session's settings and progress stay in memory only", console)


if __name__ == "__main__":
    unittest.main(verbosity=2)
