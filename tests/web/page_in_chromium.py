"""The page in headless Chromium at a phone's size, played with real touches.

Debian's chromium, chromium-driver and python3-selenium drive it (no download needed), and the
touches are the DevTools protocol's, so they reach the game through the page's touch events like
a finger's. The page's files come from a real HTTP server on 127.0.0.1.

Usage: page_in_chromium.py SITE_DIR [SCREENSHOT_DIR]
"""
import functools
import http.server
import io
import json
import os
import sys
import tempfile
import threading
import time
import unittest

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SITE = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web/site")
SHOTS = sys.argv[2] if len(sys.argv) > 2 else None
PHONE = {"width": 390, "height": 844, "pixelRatio": 3}
STORE_KEY = "railrunner:/home/web_user/.local/share/com.railrunner.game/store.sqlite"
CONSENT_KEY = "com.railrunner.gameGDPR"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(directory):
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--enable-unsafe-swiftshader", "--user-data-dir=" + profile,
                 "--autoplay-policy=no-user-gesture-required"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox cannot start as root
    options.add_experimental_option("mobileEmulation", {"deviceMetrics": PHONE})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = serve(SITE)
        cls.url = "http://127.0.0.1:%d/index.html" % cls.server.server_address[1]
        cls.profile = tempfile.TemporaryDirectory()
        cls.driver = browser(cls.profile.name)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        cls.profile.cleanup()

    # The game, read through the functions the page exports.
    def call(self, name, *args):
        arg_types = json.dumps(["string"] * len(args))
        return self.driver.execute_script(
            "return window.Module && Module.calledRun ? Module.ccall('%s', 'string', %s, arguments) : null;"
            % (name, arg_types), *args)

    def state(self):
        text = self.call("runner_state")
        return json.loads(text) if text else None

    def store(self):
        return json.loads(self.call("runner_store"))

    def wait_for(self, what, seconds, check):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = check()
            if value:
                return value
            time.sleep(0.05)
        self.fail("waited %s s for %s; the game's state: %s" % (seconds, what, self.state()))

    def button(self, name, seconds=40):
        found = self.wait_for("the button " + name, seconds,
                              lambda: json.loads(self.call("runner_button", name) or "null"))
        return found

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, name):
        at = self.button(name)
        self.touch("touchStart", at["x"], at["y"])
        time.sleep(0.08)
        self.touch("touchEnd", at["x"], at["y"])
        time.sleep(0.15)

    def swipe(self, dx, dy):
        x, y = PHONE["width"] / 2, PHONE["height"] * 0.6
        self.touch("touchStart", x, y)
        for step in range(1, 6):
            time.sleep(0.02)
            self.touch("touchMove", x + dx * step / 5, y + dy * step / 5)
        self.touch("touchEnd", x + dx, y + dy)

    def press(self, code, key, key_code):
        # A key as the keyboard sends it: the game reads its code ("ArrowLeft", "KeyP").
        for kind in ("keyDown", "keyUp"):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "code": code, "key": key, "windowsVirtualKeyCode": key_code})
        time.sleep(0.15)

    def paused(self):
        return "panelpause" in self.state()["panels"]

    def load(self):
        self.driver.get(self.url)
        self.wait_for("the game to start", 30, lambda: self.state() is not None)

    def screenshot(self, name):
        png = self.driver.get_screenshot_as_png()
        if SHOTS:
            with open(os.path.join(SHOTS, name + ".png"), "wb") as f:
                f.write(png)
        return Image.open(io.BytesIO(png)).convert("RGB")

    def assert_drawn(self, picture):
        # A drawn frame has the scene's many colours across the whole canvas; a blank, black or
        # failed canvas has one or two.
        small = picture.resize((78, 168))
        colours = len(set(small.getdata()))
        self.assertGreater(colours, 200, "the screenshot looks empty")
        top, bottom = small.crop((0, 0, 78, 40)), small.crop((0, 128, 78, 168))
        self.assertNotEqual(top.getcolors(10000)[0], bottom.getcolors(10000)[0])

    def test_plays_by_touch_and_keeps_saves_across_a_reload(self):
        # A player who already has coins and has played before (no first-run tutorial).
        self.driver.get(self.url.replace("index.html", "runner.js"))
        self.driver.execute_script(
            "localStorage.clear(); localStorage.setItem(arguments[0], arguments[1]);", STORE_KEY,
            json.dumps({"format": "rail-runner-settings", "version": 1, "entries": {"coin": 500, "hd": 1}}))
        self.load()
        self.assertEqual(self.store().get("coin"), 500)

        self.tap("IAccept")
        self.tap("OK")
        self.wait_for("the consent to be stored", 15, lambda: self.store().get(CONSENT_KEY) == 1)
        self.screenshot("menu-portrait")
        self.tap("play")
        self.wait_for("the run to start", 30, lambda: self.state()["runner"]["isplay"])
        # The runner takes lane changes once it is under way, some way into the run; a busy machine
        # draws few frames a second, so swipe as a player would: again until the runner moves.
        self.wait_for("the runner under way", 30, lambda: self.state()["runner"]["position"][2] > 3)

        def swiped_left():
            if abs(self.state()["runner"]["position"][0] + 2.5) < 0.05:
                return True
            self.swipe(-160, 0)
            time.sleep(0.25)
            return abs(self.state()["runner"]["position"][0] + 2.5) < 0.05

        self.assertTrue(self.wait_for("the runner in the left lane", 15, swiped_left))
        self.assert_drawn(self.screenshot("run-portrait"))

        kept = self.store()
        self.driver.refresh()
        self.wait_for("the game to start again", 30, lambda: self.state() is not None)
        again = self.store()
        self.assertEqual(again.get(CONSENT_KEY), 1)
        self.assertEqual(again.get("coin"), kept.get("coin"))
        self.assertGreaterEqual(again.get("coin"), 500)
        # The consent was kept: no dialog asks again, and the menu's play button comes up.
        self.button("play")
        self.assertEqual(self.call("runner_button", "IAccept"), "null")

    def test_plays_by_the_desktops_keys(self):
        self.driver.get(self.url.replace("index.html", "runner.js"))
        self.driver.execute_script(
            "localStorage.clear(); localStorage.setItem(arguments[0], arguments[1]);", STORE_KEY,
            json.dumps({"format": "rail-runner-settings", "version": 1, "entries": {CONSENT_KEY: 1, "hd": 1}}))
        self.load()
        self.button("play")
        self.press("Enter", "Enter", 13)
        self.wait_for("Enter to start the run", 30, lambda: self.state()["runner"]["isplay"])
        self.wait_for("the runner under way", 30, lambda: self.state()["runner"]["position"][2] > 3)

        def moved_left():
            if abs(self.state()["runner"]["position"][0] + 2.5) < 0.05:
                return True
            self.press("KeyA", "a", 65)
            time.sleep(0.25)
            return abs(self.state()["runner"]["position"][0] + 2.5) < 0.05

        self.assertTrue(self.wait_for("A to take the runner to the left lane", 15, moved_left))
        self.press("Escape", "Escape", 27)
        self.wait_for("Escape to pause", 10, self.paused)
        self.press("Enter", "Enter", 13)
        self.wait_for("Enter to resume", 10, lambda: not self.paused())
        self.wait_for("the run going again", 15, lambda: self.state()["timeScale"] > 0)
        self.press("KeyP", "p", 80)
        self.wait_for("P to pause", 10, self.paused)
        self.press("Escape", "Escape", 27)
        self.wait_for("Escape to close the pause panel", 10, lambda: not self.paused())
        # A key that is none of the game's leaves the run alone.
        self.press("KeyQ", "q", 81)
        self.assertFalse(self.paused())
        self.assertTrue(self.state()["runner"]["isplay"])

    def test_a_damaged_save_is_moved_aside_and_a_fresh_one_starts(self):
        self.driver.get(self.url.replace("index.html", "runner.js"))
        self.driver.execute_script("localStorage.clear(); localStorage.setItem(arguments[0], '{\"format\": tru');",
                                   STORE_KEY)
        self.load()
        keys = self.driver.execute_script("return Object.keys(localStorage);")
        aside = [k for k in keys if k.startswith(STORE_KEY + ".corrupt-")]
        self.assertEqual(len(aside), 1, keys)
        self.assertEqual(self.driver.execute_script("return localStorage.getItem(arguments[0]);", aside[0]),
                         '{"format": tru')
        # The fresh store works: the first entries the game makes are saved.
        saved = self.wait_for("the fresh store to be saved", 5, lambda: json.loads(
            self.driver.execute_script("return localStorage.getItem(arguments[0]) || 'null';", STORE_KEY) or "null"))
        self.assertEqual(saved["format"], "rail-runner-settings")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
