#!/usr/bin/python3
"""tools/web/browser_test.py WEB_DIR OUT_DIR: the page in Debian's Chromium, headless, driven
through the DevTools protocol. Serves WEB_DIR as ./dev web-serve does (plus the answers under
/http-test/), then checks that the home screen shows (and how soon), the interface language each
browser language gets, that sound waits for the first tap, that a click starts level 1, that a
touch makes the ball jump, that a hidden page pauses the game, the frame rate over 5 s, that the
console stays free of errors, that progress and a setting changed in the settings window survive
a reload, that a second tab opened while the game runs says why and loads nothing while the
first plays on (and starts once the first is closed), that a browser without Web Locks starts
the game with a warning, and that the game's HTTP client (the browser's fetch) reports a
download, a 404, a 500, a refused connection, a timeout and an address that is not http as the
desktop's does. Screenshots (the home screen and level 1 in en_US, ar, th and zh_CN, the paused
level, the settings window, the second tab's message) go to OUT_DIR. Prints one line per check
and exits 1 when any fails."""
import base64
import functools
import http.server
import json
import os
import pathlib
import re
import shutil
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import serve  # noqa: E402  (the page's own server, beside this file)
WIDTH, HEIGHT = 1280, 720


class Tab:
    """One page of a running Chromium and its DevTools connection."""

    def __init__(self, port, target):
        self.port, self.target = port, target["id"]
        self.ws = websocket.create_connection(target["webSocketDebuggerUrl"], timeout=60)
        self.next_id = 0
        self.events = []
        for domain in ("Page", "Runtime", "Log"):
            self.call(f"{domain}.enable")
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

    def open_tab(self):
        """Another tab (blank) of the same browser, so with the same storage for each origin. It
        opens in a window of its own: a tab opened beside this one in its window would hide it,
        and a hidden game pauses."""
        target = self.call("Target.createTarget", {"url": "about:blank", "newWindow": True})["targetId"]
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list"))
        return Tab(self.port, next(p for p in pages if p["id"] == target))

    def close_tab(self):
        """Closes this tab as the player does; the browser goes on."""
        self.ws.close()
        urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/close/{self.target}").read()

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

    def line_after(self, mark, pattern, seconds):
        """The first console line past the first `mark` ones that matches, waiting up to this
        long; or None."""
        end = time.time() + seconds
        while time.time() < end:
            line = next((text for _, text in self.console()[mark:] if re.search(pattern, text)), None)
            if line:
                return line
            self.pump(0.05)
        return None

    def evaluate(self, expression):
        r = self.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True, "returnByValue": True})
        return r.get("result", {}).get("value")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        pathlib.Path(path).write_bytes(base64.b64decode(data))

    def click(self, x, y):
        """As a mouse clicks: it arrives over the spot, then presses and releases on later frames
        (the settings window's switches answer to nothing less)."""
        self.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        for kind in ("mousePressed", "mouseReleased"):
            self.pump(0.05)
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def tap(self, x, y):
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.pump(0.05)
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def wait_for_value(self, expression, seconds):
        """The expression's value once it is truthy, evaluating it until then; or None after this
        long."""
        end = time.time() + seconds
        while time.time() < end:
            value = self.evaluate(expression)
            if value:
                return value
            self.pump(0.05)
        return None


class Browser(Tab):
    """One headless Chromium with a fresh profile, connected to its first tab."""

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
        super().__init__(port, next(p for p in pages if p["type"] == "page"))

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


def stored_prefs(browser):
    """The preference store of the page's data folder as {key: value}, or None when it has none."""
    files = browser.evaluate(PREFS_JS) or []
    if not files:
        return None
    with tempfile.TemporaryDirectory() as tmp:
        for name, data in files:
            pathlib.Path(tmp, name).write_bytes(base64.b64decode(data))
        db = sqlite3.connect(pathlib.Path(tmp, "prefs.sqlite"))
        try:
            return {str(k): v for k, v in db.execute("select key, value from prefs")}
        finally:
            db.close()


class TestHandler(serve.Handler):
    """The page's files as serve.py serves them, and under /http-test/ the answers the game's HTTP
    client is tried on: a body, an error status of each kind and a server that does not answer
    in time."""
    script = b""

    def do_GET(self):
        routes = {
            "/http-test/ok": (200, b"tangent over fetch"),
            "/http-test/missing": (404, b"no such file"),
            "/http-test/broken": (500, b"the server broke"),
        }
        if self.path == "/http-test/script.jsonl":
            return self.reply(200, self.script)
        if self.path == "/http-test/hold":
            time.sleep(HOLD_SECONDS)  # longer than the request's timeout: the client gives up first
            return self.reply(200, b"too late")
        if self.path in routes:
            return self.reply(*routes[self.path])
        return super().do_GET()

    def reply(self, status, body):
        try:
            self.send_response(status)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the browser gave up on the held request


HOLD_SECONDS = 4
TIMEOUT_SECONDS = 0.5


def free_port():
    """A port that was just free: bound, never listened on, closed. Connections to it are refused."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def http_cases(url):
    """(what, address, the console line the game's `get` command must log), one per outcome."""
    refused = f"http://127.0.0.1:{free_port()}/"
    q = re.escape
    return [
        ("a download", url + "http-test/ok",
         q(f"@GM get {url}http-test/ok succeeded: status 200, 18 bytes: \"tangent over fetch\"")),
        ("a 404", url + "http-test/missing",
         q(f"@GM get {url}http-test/missing failed: HTTP 404; status 404, 12 bytes: \"no such file\"")),
        ("a 500", url + "http-test/broken",
         q(f"@GM get {url}http-test/broken failed: HTTP 500; status 500, 16 bytes: \"the server broke\"")),
        ("a refused connection", refused,
         q(f"@GM get {refused} failed: Couldn't connect to server") + r".*; status 0, 0 bytes"),
        ("a timeout", url + "http-test/hold",
         q(f"@GM get {url}http-test/hold failed: Timeout was reached") + r".*; status 0, 0 bytes"),
        ("an address that is not http", "ftp://127.0.0.1/file",
         q("@GM get ftp://127.0.0.1/file failed: Unsupported protocol") + r".*; status 0, 0 bytes"),
    ]


AUDIO_STATE_JS = ("(() => { const sdl = window.tangent && window.tangent.SDL2;"
                  " return sdl && sdl.audioContext ? sdl.audioContext.state : 'no AudioContext'; })()")

# A hidden page (another tab, a phone's home screen) as the page sees it: document.hidden and the
# visibilitychange event. Headless Chromium has no other tab to show, so the two are stood in for;
# the page keeps drawing meanwhile, which lets the test see that the game stands still.
HIDE_JS = """(() => {
  Object.defineProperty(document, "hidden", {configurable: true, get: () => true});
  Object.defineProperty(document, "visibilityState", {configurable: true, get: () => "hidden"});
  document.dispatchEvent(new Event("visibilitychange"));
})()"""
SHOW_JS = """(() => {
  delete document.hidden;
  delete document.visibilityState;
  document.dispatchEvent(new Event("visibilitychange"));
})()"""


def main():
    web, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for f in sorted(web.iterdir()):
        if f.is_file():
            serve.compressed(str(f))  # ready before the first request, as serve.py does
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(TestHandler, directory=str(web)))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if not ok:
            failures.append(what)

    def console_line(b, pattern):
        """The last console line that matches, or None."""
        return next((text for _, text in reversed(b.console()) if re.search(pattern, text)), None)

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
                # The interface language follows the browser's; languages the game does not pick
                # for a device (Arabic among them) get English.
                chosen = console_line(b, r"langueModel init langueCode== ")
                chosen = chosen.split("== ")[-1].strip() if chosen else None
                check(chosen == INTERFACE_LANGUAGE[lang], f"{lang}: the interface language is {chosen}")
                if lang == "en-US":
                    fps = b.evaluate("new Promise(r => { let n = 0; const t0 = performance.now();"
                                     " const f = () => { n++; if (performance.now() - t0 < 5000) requestAnimationFrame(f);"
                                     " else r(n / ((performance.now() - t0) / 1000)); }; requestAnimationFrame(f); })")
                    check(fps is not None and fps >= 50, f"frames over 5 s on the home screen: {fps:.1f} per second")
                    # Browsers let a page make sound only after a gesture: the game's audio waits
                    # for the first tap (on an empty spot of the home screen) and then plays.
                    before = b.evaluate(AUDIO_STATE_JS)
                    b.tap(*EMPTY_SPOT)
                    b.pump(0.5)
                    after = b.evaluate(AUDIO_STATE_JS)
                    check(before == "suspended" and after == "running",
                          f"sound waits for the first tap: the AudioContext is {before} before it, {after} after")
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
                check_hidden_page_pauses(b, out, check)
                errors = [(lvl, text) for lvl, text in b.console() if lvl in ("error", "exception")]
                check(not errors, "no console error" + (f": {errors[:3]}" if errors else ""))
            finally:
                b.close()
        check_progress_survives_reload(url, home, check)
        check_setting_survives_reload(url, home, out, check)
        check_second_tab_waits(url, home, out, check)
        check_without_web_locks(url, home, check, console_line)
        check_downloads(url, check, console_line)
    finally:
        server.shutdown()
        server.server_close()
    print(f"browser: {len(failures)} of the checks failed" if failures else "browser: every check passed")
    sys.exit(1 if failures else 0)


def check_hidden_page_pauses(b, out, check):
    """A hidden page pauses the game as focus loss does on the desktop: the pause callbacks run
    (the engine logs it), game time stands still and the level stops moving until it shows."""
    b.screenshot(out / "playing-a.png")
    b.pump(0.5)
    b.screenshot(out / "playing-b.png")
    moving = (out / "playing-a.png").read_bytes() != (out / "playing-b.png").read_bytes()
    mark = len(b.console())
    b.evaluate(HIDE_JS)
    paused = b.line_after(mark, r"@App paused at game time", 5)
    b.pump(0.3)
    b.screenshot(out / "hidden-a.png")
    b.pump(1.0)
    b.screenshot(out / "hidden-b.png")
    still = (out / "hidden-a.png").read_bytes() == (out / "hidden-b.png").read_bytes()
    b.evaluate(SHOW_JS)
    resumed = b.line_after(mark, r"@App resumed at game time", 5)
    b.pump(0.5)
    b.screenshot(out / "shown-again.png")
    moves_again = (out / "shown-again.png").read_bytes() != (out / "hidden-b.png").read_bytes()
    at = [re.search(r"at game time (\S+) s", line or "") for line in (paused, resumed)]
    times = [m.group(1) if m else None for m in at]
    paused, resumed = paused is not None, resumed is not None
    check(moving and paused and still and resumed and moves_again and times[0] is not None and times[0] == times[1],
          f"a hidden page pauses the game: moving before {moving}, paused {paused}, the level still for 1 s {still},"
          f" resumed when shown {resumed}, moving again {moves_again},"
          f" game time at pause and resume {times[0]} and {times[1]} s"
          f" (screenshots {out / 'hidden-a.png'}, {out / 'hidden-b.png'})")


def check_progress_survives_reload(url, home, check):
    """Progress survives a reload: the level given in the address is stored when play begins,
    and the page read back from IndexedDB has it."""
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
        level = (stored_prefs(b) or {}).get("curLevel") if again is not None else None
        check(level == 7, f"the stored level survives a reload (read back: {level})")
    finally:
        b.close()


def check_setting_survives_reload(url, home, out, check):
    """A setting changed in the settings window (sound off) survives a reload: stored when
    toggled, written to IndexedDB, read back by the reloaded page and shown by its window."""
    b = Browser("en-US")
    try:
        b.call("Page.navigate", {"url": url + "index.html"})
        b.wait_for_console(home, 30)
        b.pump(1.5)
        b.click(*SETTINGS)
        b.pump(1.5)  # the window's show animation
        b.screenshot(out / "settings-before.png")
        b.click(*SOUND_SWITCH)
        b.pump(0.5)
        b.screenshot(out / "settings-sound-off.png")
        b.click(*CLOSE)
        b.pump(2.5)  # closed; the page writes the data folder back within a second
        before = (stored_prefs(b) or {}).get("sfx_mute")
        b.call("Page.navigate", {"url": url + "index.html"})
        b.events.clear()
        again = b.wait_for_console(home, 30) is not None
        b.pump(1.5)
        after = (stored_prefs(b) or {}).get("sfx_mute") if again else None
        b.click(*SETTINGS)
        b.pump(1.5)
        b.screenshot(out / "settings-after-reload.png")
        shown_off = (out / "settings-after-reload.png").read_bytes() == (out / "settings-sound-off.png").read_bytes()
        check(before == 1 and after == 1 and shown_off,
              f"sound switched off in the settings window survives a reload (stored {before}, read back {after};"
              f" the reloaded window looks the same as before the reload: {shown_off};"
              f" screenshots {out / 'settings-sound-off.png'}, {out / 'settings-after-reload.png'})")
    finally:
        b.close()


# What a second tab of the game says instead of starting: the desktop's words for a second game.
ANOTHER_GAME = "Another game is using the data folder, in another tab or window; close it first, then reload this page."

# What a page shows and whether it has begun to load the game: the game's script defines
# createTangent, the started game is window.tangent, and SDL sizes the canvas (300x150 untouched).
PAGE_STATE_JS = """(() => ({
  message: document.getElementById("overlay").hidden ? "" : document.getElementById("message").textContent,
  loaded: typeof createTangent !== "undefined" || window.tangent !== undefined,
  fetched: performance.getEntriesByType("resource").map((e) => e.name.split("/").pop()).filter((n) => n.startsWith("tangent.")),
  canvas: document.getElementById("canvas").width + "x" + document.getElementById("canvas").height,
  buttons: [...document.querySelectorAll("button")].filter((e) => !e.hidden).length,
}))()"""


def check_second_tab_waits(url, home, out, check):
    """Two tabs share the origin's IndexedDB, and each would write its own copy of the data folder
    back over the other's. So a second tab opened while the first runs shows why and loads
    nothing; the first plays on and stores its progress; once it is closed, a reload of the
    second starts the game with that progress."""
    first = Browser("en-US")
    try:
        first.call("Page.navigate", {"url": url + "index.html?level=7"})
        first_home = first.wait_for_console(home, 30) is not None
        second = first.open_tab()
        second.call("Page.navigate", {"url": url + "index.html"})
        second.wait_for_value("document.getElementById('message').textContent !== 'Loading…'", 10)
        shot = out / "second-tab.png"
        second.screenshot(shot)
        waiting = second.evaluate(PAGE_STATE_JS)
        # The first tab plays on while the second waits: play stores level 7, written back within a second.
        first.pump(1.5)
        first.click(PLAY[0], PLAY[1])
        plays = first.wait_for_console(r"go to GameScen", 10) is not None
        first.pump(2.5)
        first_level = (stored_prefs(first) or {}).get("curLevel")
        still = second.evaluate(PAGE_STATE_JS)
        started = any(re.search(home, text) for _, text in second.console())
        check(first_home and waiting["message"] == ANOTHER_GAME and not waiting["loaded"] and not waiting["fetched"]
              and waiting["canvas"] == "300x150" and waiting["buttons"] == 0 and still == waiting and not started,
              f"a second tab opened while the first runs says \"{waiting['message']}\" and loads nothing"
              f" (the game's script loaded {waiting['loaded']}, its files fetched {waiting['fetched']},"
              f" canvas {waiting['canvas']}, buttons {waiting['buttons']}, the same {still == waiting} and the home"
              f" screen shown {bool(started)} after the first tab played; screenshot {shot})")
        check(plays and first_level == 7,
              f"the first tab plays on beside it: play started {plays}, stored level {first_level}")
        first.close_tab()
        # Closed as the player closes a tab: the lock goes with the page, a moment later.
        second.wait_for_value("navigator.locks.query().then((s) => s.held.length === 0)", 10)
        second.events.clear()
        second.call("Page.reload")
        again = second.wait_for_console(home, 30) is not None
        level = (stored_prefs(second) or {}).get("curLevel") if again else None
        check(again and level == 7,
              f"after the first tab closes, a reload of the second starts the game ({again}) with the first's progress"
              f" (stored level read back: {level})")
    finally:
        first.close()


def check_without_web_locks(url, home, check, console_line):
    """A browser without Web Locks (older ones with shared memory) starts the game as before,
    unguarded, and says so in the console."""
    b = Browser("en-US")
    try:
        b.call("Page.addScriptToEvaluateOnNewDocument", {"source": "delete Navigator.prototype.locks;"})
        b.call("Page.navigate", {"url": url + "index.html"})
        shown = b.wait_for_console(home, 30) is not None
        warned = console_line(b, r"^tangent: this browser has no Web Locks")
        check(shown and warned is not None, f"without Web Locks the game starts ({shown}) with a warning: {warned}")
    finally:
        b.close()


def check_downloads(url, check, console_line):
    """The game's HTTP client in the browser (the page's fetch), driven by the developer command
    `get` from an automation script: each outcome reaches the caller as on the desktop."""
    cases = http_cases(url)
    TestHandler.script = "".join(
        json.dumps({"frame": 30 + 5 * i, "do": "command", "text": f"get {address} {TIMEOUT_SECONDS}"}) + "\n"
        for i, (_, address, _) in enumerate(cases)).encode()
    b = Browser("en-US")
    try:
        b.call("Page.navigate", {"url": url + "index.html?debug&script=http-test/script.jsonl"})
        for what, address, pattern in cases:
            seen = b.wait_for_console(pattern, 15) is not None
            said = console_line(b, r"@GM get " + re.escape(address) + r" (succeeded|failed)")
            check(seen, f"browser HTTP, {what}: {said}")
    finally:
        b.close()


# The interface language the game picks for each browser language on its first start.
INTERFACE_LANGUAGE = {"en-US": "en_US", "ar": "en_US", "th": "th", "zh-CN": "zh_CN"}

# Where things are in a 1280x720 window (centres, in CSS pixels): the home window's play and
# settings buttons, a spot on it that is no button, and the settings window's sound switch and
# close button.
PLAY = (640, 430)
SETTINGS = (1208, 66)
EMPTY_SPOT = (300, 420)
SOUND_SWITCH = (371, 212)
CLOSE = (995, 47)

if __name__ == "__main__":
    main()
