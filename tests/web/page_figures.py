"""The page's size and frame figures, measured in one run: what a phone downloads (every file of
the site, gzipped as a web server sends it) and the main thread's time for the game's frames
during a run in headless Chromium at a phone's size. Prints the figures and fails when the page
is over 2 MB gzipped or an in-run frame takes over 2 ms of the main thread on average.

Usage: page_figures.py SITE_DIR
"""
import gzip
import json
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_in_chromium as page  # noqa: E402

MAX_DOWNLOAD = 2 * 1024 * 1024
MAX_FRAME_MS = 2.0


def gzipped_sizes(site):
    sizes = {}
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if os.path.isfile(path) and name != "runner.toml":
            with open(path, "rb") as f:
                sizes[name] = (os.path.getsize(path), len(gzip.compress(f.read(), 9)))
    return sizes


class Figures(page.PageTest):
    def test_download_and_frame_time(self):
        sizes = gzipped_sizes(page.SITE)
        total = sum(gz for _, gz in sizes.values())
        for name, (raw, gz) in sizes.items():
            print("%-12s %9d bytes, %9d gzipped" % (name, raw, gz))
        print("page download: %.2f MB gzipped" % (total / 1048576))

        self.driver.get(self.url.replace("index.html", "runner.js"))
        self.driver.execute_script(
            "localStorage.clear(); localStorage.setItem(arguments[0], arguments[1]);", page.STORE_KEY,
            json.dumps({"format": "rail-runner-settings", "version": 1,
                        "entries": {page.CONSENT_KEY: 1, "hd": 1}}))
        # The automatic player keeps the run going, as a player would.
        self.driver.get(self.url + "?autoplay&runs=1000")
        self.wait_for("the game to start", 30, lambda: self.state() is not None)
        self.wait_for("the run to start", 60, lambda: self.state()["runner"]["isplay"])
        # The game times the frames of runs in progress only.
        times = self.wait_for("240 frames of runs", 180, lambda: (lambda t: t if t["frames"] >= 240 else None)(
            json.loads(self.call("runner_frame_times"))))
        print("in-run frame, main thread: %.2f ms mean, %.2f ms at most, over %d frames (%s, %dx%d at %d device pixels a page pixel)"
              % (times["meanMs"], times["maxMs"], times["frames"], self.driver.capabilities["browserVersion"],
                 page.PHONE["width"], page.PHONE["height"], page.PHONE["pixelRatio"]))
        self.assertLessEqual(total, MAX_DOWNLOAD)
        self.assertLessEqual(times["meanMs"], MAX_FRAME_MS)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], defaultTest="Figures.test_download_and_frame_time", verbosity=2)
