#!/usr/bin/env python3
"""The web build in a real browser: headless chromium with its software WebGL, driven over
WebDriver (chromedriver). Plays every mode with the bot to its result line on the console,
takes screenshots of three modes, and checks that a season's level survives a reload.

    tests/web/browser_test.py [PAGE_DIR] [--modes 2,3] [--shots DIR]

PAGE_DIR is what scripts/web built (default build/web). Chromium is found on PATH or in
KNOCKOUT_CHROMIUM, chromedriver on PATH or in KNOCKOUT_CHROMEDRIVER. Ends with the line
"N passed, M failed" and exit status 1 when anything failed.
"""
import argparse
import base64
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_server import serve  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RESULT = re.compile(r"result: (win|loss) rank \d+/\d+")
SEASON = re.compile(r"season: level (\d+)/(\d+)")
SHOT_MODES = (2, 3, 5)  # red light, the bridge, marbles: a field, a span, a close-up
SEED = 3


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def find(setting, names):
    path = os.environ.get(setting) or next(filter(None, (shutil.which(n) for n in names)), None)
    return path


class WebDriver:
    """The few WebDriver commands the test needs, over chromedriver's HTTP interface."""

    def __init__(self, driver, chromium, size):
        self.port = free_port()
        self.profile = tempfile.mkdtemp(prefix="knockout-chromium-")
        self.proc = subprocess.Popen([driver, f"--port={self.port}"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", f"--user-data-dir={self.profile}",
                f"--window-size={size[0]},{size[1]}", "--autoplay-policy=no-user-gesture-required"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")  # chromium refuses to start as root without it
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:chromeOptions": {"binary": chromium, "args": args},
            "goog:loggingPrefs": {"browser": "ALL"}}}}
        for _ in range(100):
            try:
                self.session = self._call("POST", "/session", caps)["sessionId"]
                break
            except (urllib.error.URLError, ConnectionError):
                time.sleep(0.1)
        else:
            raise RuntimeError("chromedriver did not answer")
        # A phone's screen: the page's viewport exactly this size (a window's would be less
        # its frame), touch events, the phone's viewport rules.
        self.cmd("POST", "/goog/cdp/execute", {"cmd": "Emulation.setDeviceMetricsOverride", "params": {
            "width": size[0], "height": size[1], "deviceScaleFactor": 1, "mobile": True}})
        self.cmd("POST", "/goog/cdp/execute", {"cmd": "Emulation.setTouchEmulationEnabled", "params": {
            "enabled": True, "maxTouchPoints": 5}})

    def _call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=120) as r:
                return json.loads(r.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise RuntimeError(f"WebDriver {method} {path}: {e.read()[:300]!r}") from None

    def cmd(self, method, path, body=None):
        return self._call(method, f"/session/{self.session}{path}", body)

    def go(self, url):
        self.cmd("POST", "/url", {"url": url})

    def language(self, tag):
        """The browser's language, as a phone set to it would send and report it."""
        agent = self.cmd("POST", "/execute/sync", {"script": "return navigator.userAgent", "args": []})
        self.cmd("POST", "/goog/cdp/execute", {"cmd": "Network.setUserAgentOverride", "params": {
            "userAgent": agent, "acceptLanguage": tag}})

    def script(self, source, *args):
        return self.cmd("POST", "/execute/async", {"script": source, "args": list(args)})

    def console(self):
        """The console lines since the last call, as the page printed them."""
        lines = []
        for entry in self.cmd("POST", "/se/log", {"type": "browser"}) or []:
            text = entry.get("message", "")
            # "URL LINE:COL "text"" for console.log; the text is a JSON string.
            m = re.search(r'\d+:\d+ (".*")$', text)
            if m:
                try:
                    text = json.loads(m.group(1))
                except ValueError:
                    pass
            lines.append(text)
        return lines

    def tap(self, x, y):
        """A finger's tap at page pixel (x, y)."""
        self.cmd("POST", "/actions", {"actions": [{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
            "actions": [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport"},
                        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 80},
                        {"type": "pointerUp", "button": 0}]}]})

    def screenshot(self, path):
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.cmd("GET", "/screenshot")))

    def close(self):
        try:
            self.cmd("DELETE", "")
        except Exception:
            pass
        self.proc.terminate()
        self.proc.wait(timeout=10)
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    def __init__(self, wd, base, echo=False):
        self.wd, self.base, self.lines, self.echo = wd, base, [], echo

    def fresh_data(self):
        """No saved data: the page's IndexedDB database goes (from a page of the same origin)."""
        self.wd.go(self.base + "/blank")
        ok = self.wd.script("var done = arguments[arguments.length - 1];"
                            "var r = indexedDB.deleteDatabase('/data');"
                            "r.onsuccess = function () { done(true); };"
                            "r.onerror = r.onblocked = function () { done(false); };")
        if not ok:
            raise RuntimeError("could not clear the saved data")

    def open(self, query):
        self.wd.console()  # drop what an earlier page printed
        self.lines = []
        self.wd.go(f"{self.base}/?{query}")

    def reload(self):
        self.wd.console()
        self.lines = []
        self.wd.cmd("POST", "/refresh", {})

    def wait_for(self, pattern, seconds, after=0):
        """The first line from index `after` on that matches; None after `seconds`."""
        deadline = time.monotonic() + seconds
        while True:
            for i in range(after, len(self.lines)):
                m = re.search(pattern, self.lines[i])
                if m:
                    return i, m
            if time.monotonic() > deadline:
                return None
            for line in self.wd.console():
                self.lines.append(line)
                if self.echo:
                    print(f"  page: {line}", flush=True)
                if re.search(r"Aborted|RuntimeError|Knockout stopped|cannot start", line):
                    raise RuntimeError(f"the page stopped: {line}")
            time.sleep(0.25)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("page", nargs="?", default=os.path.join(ROOT, "build", "web"))
    ap.add_argument("--modes", help="comma-separated mode numbers (default: every mode with a bot)")
    ap.add_argument("--shots", default=os.path.join(ROOT, "build", "web-test"))
    ap.add_argument("--echo", action="store_true", help="print what the page prints")
    ap.add_argument("--match-seconds", type=float, default=240, help="wall time allowed for one match")
    a = ap.parse_args()

    chromium = find("KNOCKOUT_CHROMIUM", ["chromium", "chromium-browser", "google-chrome"])
    driver = find("KNOCKOUT_CHROMEDRIVER", ["chromedriver"])
    if not chromium or not driver:
        print("web test: chromium or chromedriver not found; skipped")
        return 0
    if not os.path.isfile(os.path.join(a.page, "index.html")):
        print(f"web test: no page in {a.page} (scripts/web builds it)")
        return 1
    os.makedirs(a.shots, exist_ok=True)

    server, base = serve(a.page)
    wd = WebDriver(driver, chromium, (540, 960))
    page = Page(wd, base, a.echo)
    passed, failed = [], []

    def check(name, ok, detail=""):
        (passed if ok else failed).append(name)
        print(f"web test: {'ok  ' if ok else 'FAIL'} {name}{': ' + detail if detail else ''}", flush=True)

    try:
        # The table of modes, from the page itself.
        page.open("list-modes")
        page.wait_for(r"^\d+ \S+ (no-)?scene", 60)
        time.sleep(0.5)
        page.wait_for(r"$^", 0)
        rows = [l.split() for l in page.lines if re.match(r"^\d+ \S+ (no-)?scene (no-)?bot$", l)]
        modes = [int(r[0]) for r in rows if r[2] == "scene" and r[3] == "bot"]
        check("the page lists its modes", bool(modes), f"{len(modes)} with a scene and a bot")
        if a.modes is not None:
            modes = [int(m) for m in a.modes.split(",") if m]

        first_frames, bench = [], []
        for mode in modes:
            page.fresh_data()
            started = time.monotonic()
            page.open(f"mode={mode}&seed={SEED}&autoplay&bench")
            first = page.wait_for(r"web: first frame at (\d+) ms", 120)
            if not first:
                check(f"mode {mode} starts", False, "no frame within 120 s")
                continue
            first_frames.append(int(first[1].group(1)))
            if mode in SHOT_MODES:
                # A key moment: a dozen seconds in, as the desktop's --screenshot --at 12.
                time.sleep(max(0.0, 12 - (time.monotonic() - started)))
                wd.screenshot(os.path.join(a.shots, f"mode-{mode}.png"))
            got = page.wait_for(RESULT.pattern, a.match_seconds)
            check(f"mode {mode} plays to its result", got is not None,
                  got[1].group(0) if got else "no result line")
            for line in page.lines:
                if line.startswith("bench: web_"):
                    bench.append(f"mode {mode} {line}")
        if first_frames:
            first_frames.sort()
            print(f"web test: first frame median {first_frames[len(first_frames) // 2]} ms after navigation")
        for line in bench:
            print(f"web test: {line}")

        # The language comes from the browser: a Korean phone gets the Korean home screen.
        page.fresh_data()
        wd.language("ko-KR,ko")
        page.open("")
        lang = page.wait_for(r"web: first frame at \d+ ms, language (\w+)", 120)
        check("the browser's language is the game's", bool(lang) and lang[1].group(1) == "Korean",
              lang[1].group(1) if lang else "no first frame")
        time.sleep(8)  # past the boot scene's loading bar
        wd.screenshot(os.path.join(a.shots, "home-korean.png"))
        wd.language("en-US,en")

        # Touch is a finger: a player's taps start a season from the home screen. (Where the
        # buttons lie on a 540x960 screen: the home's start button, then the showcase's
        # reveal and start buttons, in one place.)
        page.fresh_data()
        page.open("")
        if page.wait_for(r"web: first frame", 120):
            time.sleep(8)  # past the boot scene
            for x, y, wait in ((270, 835, 2), (270, 800, 3), (270, 800, 0)):
                wd.tap(x, y)
                time.sleep(wait)
        joined = page.wait_for(r"joined the game", 30)
        check("taps start a season's first match", bool(joined), "" if joined else "no match after three taps")

        # A season's level is saved in IndexedDB and read back after a reload.
        page.fresh_data()
        page.open(f"season&autoplay&seed={SEED}")
        won = page.wait_for(r"season: level 2/\d+", a.match_seconds)
        saved = won and page.wait_for(r"web: saved to IndexedDB", 30, after=won[0])
        check("a season level is won and saved", bool(saved),
              "" if saved else "no level 2 and save (did the bot lose level 1?)")
        if saved:
            page.reload()
            back = page.wait_for(SEASON.pattern, 120)
            check("the reload finds the saved level", bool(back) and back[1].group(1) == "2",
                  back[1].group(0) if back else "no season line")
    except RuntimeError as e:
        check("the browser run", False, str(e))
    finally:
        wd.close()
        server.shutdown()
    print(f"web test: screenshots in {a.shots}")
    print(f"web: {len(passed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
