#!/usr/bin/python3
"""tools/web/browser_test.py WEB_DIR OUT_DIR: the page in Debian's Chromium, headless, driven
through the DevTools protocol. Serves WEB_DIR as ./dev web-serve does, then checks that the home
screen shows (and how soon), that a click starts level 1, that a touch makes the ball jump, that
a setting survives a reload, the frame rate over 5 s and that the console stays free of errors;
screenshots of the home screen in en_US, ar, th and zh_CN go to OUT_DIR. Prints one line per
check and exits 1 when any fails."""
import base64
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

HERE = pathlib.Path(__file__).resolve().parent
WIDTH, HEIGHT = 1280, 720


class Browser:
    """One headless Chromium with a fresh profile, and its page's DevTools connection."""

    def __init__(self, lang):
        self.profile = tempfile.mkdtemp(prefix="tangent-chromium-")
        args = ["chromium", "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--remote-debugging-port=0",
                f"--user-data-dir={self.profile}", f"--window-size={WIDTH},{HEIGHT}", f"--lang={lang}", f"--accept-lang={lang}",
                "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to run as root inside its sandbox
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        port = None
        deadline = time.time() + 30
        while time.time() < deadline and port is None:
            line = self.process.stderr.readline()
            m = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
            if m:
                port = int(m.group(1))
        if port is None:
            raise RuntimeError("Chromium did not start its DevTools server")
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(p for p in pages if p["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60)
        self.next_id = 0
        self.events = []
        for domain in ("Page", "Runtime", "Log"):
            self.call(f"{domain}.enable")
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

    def call(self, method, params=None):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params or {}}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == self.next_id:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self.events.append(msg)

    def pump(self, seconds):
        """Reads events for this long."""
        end = time.time() + seconds
        self.ws.settimeout(0.05)
        while time.time() < end:
            try:
                self.events.append(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self.ws.settimeout(60)

    def console(self):
        """(level, text) of every console message and uncaught exception so far."""
        out = []
        for e in self.events:
            if e.get("method") == "Runtime.consoleAPICalled":
                p = e["params"]
                out.append((p["type"], " ".join(str(a.get("value", a.get("description", ""))) for a in p["args"])))
            elif e.get("method") == "Runtime.exceptionThrown":
                out.append(("exception", e["params"]["exceptionDetails"].get("text", "")))
            elif e.get("method") == "Log.entryAdded":
                out.append((e["params"]["entry"]["level"], e["params"]["entry"]["text"]))
        return out

    def wait_for_console(self, pattern, seconds):
        """Seconds until a console line matches, or None."""
        start = time.time()
        while time.time() - start < seconds:
            if any(re.search(pattern, text) for _, text in self.console()):
                return time.time() - start
            self.pump(0.05)
        return None

    def evaluate(self, expression):
        r = self.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True, "returnByValue": True})
        return r.get("result", {}).get("value")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        pathlib.Path(path).write_bytes(base64.b64decode(data))

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def tap(self, x, y):
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.pump(0.05)
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def close(self):
        try:
            self.ws.close()
        finally:
            self.process.terminate()
            self.process.wait(10)
            shutil.rmtree(self.profile, ignore_errors=True)


PREFS_JS = """(() => {
  const FS = window.tangent.FS, found = [];
  const walk = (dir) => { for (const name of FS.readdir(dir)) { if (name === "." || name === "..") continue;
    const path = dir + "/" + name; if (FS.isDir(FS.stat(path).mode)) walk(path); else if (name.startsWith("prefs.sqlite")) found.push(path); } };
  walk("/libsdl");
  const b64 = (bytes) => { let s = ""; for (let i = 0; i < bytes.length; i += 32768) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768)); return btoa(s); };
  return found.map((path) => [path.split("/").pop(), b64(FS.readFile(path))]);
})()"""


def stored_level(browser):
    """The current level in the preference store of the page's data folder, or None."""
    files = browser.evaluate(PREFS_JS) or []
    if not files:
        return None
    with tempfile.TemporaryDirectory() as tmp:
        for name, data in files:
            pathlib.Path(tmp, name).write_bytes(base64.b64decode(data))
        import sqlite3
        db = sqlite3.connect(pathlib.Path(tmp, "prefs.sqlite"))
        try:
            tables = [r[0] for r in db.execute("select name from sqlite_master where type='table'")]
            for table in tables:
                cols = [r[1] for r in db.execute(f"pragma table_info({table})")]
                for row in db.execute(f"select * from {table}"):
                    if "curLevel" in row:
                        return str(row[[c for c in range(len(cols)) if row[c] != "curLevel"][0]])
        finally:
            db.close()
    return None


def main():
    web, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    server = subprocess.Popen(["/usr/bin/python3", str(HERE / "serve.py"), str(web), "0"], stdout=subprocess.PIPE, text=True)
    url = re.search(r"(http://\S+)", server.stdout.readline()).group(1)
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if not ok:
            failures.append(what)

    home = r"Start-up: home shown"
    try:
        for lang in ("en-US", "ar", "th", "zh-CN"):
            b = Browser(lang)
            try:
                started = time.time()
                b.call("Page.navigate", {"url": url + "index.html"})
                shown = b.wait_for_console(home, 30)
                check(shown is not None, f"{lang}: the home screen shows"
                      + (f", {time.time() - started:.2f} s after the page began to load" if shown is not None else ""))
                b.pump(1.5)  # the home window's show animation
                b.screenshot(out / f"home-{lang}.png")
                if lang == "en-US":
                    fps = b.evaluate("new Promise(r => { let n = 0; const t0 = performance.now();"
                                     " const f = () => { n++; if (performance.now() - t0 < 5000) requestAnimationFrame(f);"
                                     " else r(n / ((performance.now() - t0) / 1000)); }; requestAnimationFrame(f); })")
                    check(fps is not None and fps >= 50, f"frames over 5 s on the home screen: {fps:.1f} per second")
                b.click(PLAY[0], PLAY[1])
                check(b.wait_for_console(r"go to GameScen", 10) is not None, f"{lang}: a mouse click on play starts level 1")
                b.pump(3.0)  # the intro: the level rises into place
                shot = out / f"level1-{lang}.png"
                b.screenshot(shot)
                print(f"     screenshots {out / f'home-{lang}.png'} and {shot}")
                if lang != "en-US":
                    continue
                # The first tap starts the level (the ball falls onto the first circle); the next
                # one, with the ball on its orbit, releases it.
                b.tap(WIDTH / 2, 300)
                b.pump(2.0)
                b.tap(WIDTH / 2, 300)
                check(b.wait_for_console(r"jump out", 5) is not None, "a touch tap makes the ball jump")
                errors = [(lvl, text) for lvl, text in b.console() if lvl in ("error", "exception")]
                check(not errors, "no console error" + (f": {errors[:3]}" if errors else ""))
            finally:
                b.close()
        # Progress survives a reload: the level given in the address is stored when play begins,
        # and the page read back from IndexedDB has it.
        b = Browser("en-US")
        try:
            b.call("Page.navigate", {"url": url + "index.html?level=7"})
            b.wait_for_console(home, 30)
            b.pump(1.5)
            b.click(PLAY[0], PLAY[1])
            b.wait_for_console(r"go to GameScen", 10)
            b.pump(2.5)  # the page writes the data folder back within a second
            b.call("Page.navigate", {"url": url + "index.html"})
            b.events.clear()
            again = b.wait_for_console(home, 30)
            level = stored_level(b) if again is not None else None
            check(level == "7", f"the stored level survives a reload (read back: {level})")
        finally:
            b.close()
    finally:
        server.terminate()
        server.wait(10)
    print(f"browser: {len(failures)} of the checks failed" if failures else "browser: every check passed")
    sys.exit(1 if failures else 0)


# Where the home window's play button is in a 1280x720 page (its centre, in CSS pixels).
PLAY = (640, 430)

if __name__ == "__main__":
    main()
