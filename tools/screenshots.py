#!/usr/bin/env python3
"""Screenshots of what a player sees, at several window sizes and in several languages: the
home window, settings, "TAP TO START", a level in play, a death, the lost window and the win
window. The game runs headless on the virtual clock from its first scene, so every shot is the
same on every run; the death, the loss and the pass come from the debug console's commands
(its small "FPS:" button shows in those shots, top left).

    python3 tools/screenshots.py [OUT_DIR] [--sizes 1280x720,...] [--langs en_US,...]

Needs the Release build (./dev build). Shots land in OUT_DIR (build/screenshots) as
LANG/WxH/NAME.png.
"""
import argparse
import concurrent.futures
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "build", "release", "game", "tangent")
SIZES = ["1280x720", "1920x1080", "2400x1080", "1024x768", "1080x2340"]
LANGS = ["en_US", "zh_CN", "ar", "th", "vi", "de"]
DESIGN_W, DESIGN_H = 1136.0, 640.0


def scale(w, h):
    """The interface's scale: by the height, or by the width on a window narrower than the design."""
    return min(h / DESIGN_H, w / DESIGN_W)


def runs(w, h):
    """The scripts of the three runs, as (needs the console, lines)."""
    s = scale(w, h)
    gear = (w - 80 * s, 76 * s)       # 32 in from the right, 28 down, 96 across
    play = (w / 2, h / 2 + 160 * s)   # the play button, centred 160 under the middle
    tap = lambda f, p: {"frame": f, "do": "tap", "x": round(p[0]), "y": round(p[1])}
    shot = lambda f, name: {"frame": f, "do": "screenshot", "path": name + ".png"}
    command = lambda f, text: {"frame": f, "do": "command", "text": text}
    middle = (w / 2, h / 3)
    home = [shot(150, "1_home"), tap(160, gear), shot(260, "7_settings"), {"frame": 261, "do": "quit"}]
    lose = [tap(150, play), shot(240, "2_tap_to_start"), tap(260, middle), shot(420, "3_play"), command(421, "lose"),
            shot(433, "4_death"), shot(540, "5_lost"), {"frame": 541, "do": "quit"}]
    win = [tap(150, play), tap(260, middle), command(330, "win"), shot(480, "6_win"), {"frame": 481, "do": "quit"}]
    return [(False, home), (True, lose), (True, win)]


def choose_language(data, lang):
    """The language a player would have chosen in settings, in the preference store the game
    opens from --data-dir (a system language such as Arabic starts in English otherwise)."""
    os.makedirs(data, exist_ok=True)
    db = sqlite3.connect(os.path.join(data, "prefs.sqlite"))
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    db.execute("INSERT INTO prefs VALUES ('langue_code', ?)", (lang,))
    db.commit()
    db.close()


def take(out, lang, size):
    w, h = map(int, size.split("x"))
    folder = os.path.join(out, lang, size)
    os.makedirs(folder, exist_ok=True)
    problems = []
    for debug, lines in runs(w, h):
        with tempfile.TemporaryDirectory() as work:
            script = os.path.join(work, "shots.jsonl")
            with open(script, "w") as f:
                f.write("\n".join(json.dumps(x) for x in lines) + "\n")
            choose_language(os.path.join(work, "data"), lang)
            args = [GAME, "--headless", "--fixed-dt", "--size", size, "--level", "3", "--data-dir", os.path.join(work, "data"),
                    "--script", script, "--out-dir", folder] + (["--debug"] if debug else [])
            env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", LANGUAGE=lang, LC_ALL="", LANG=lang + ".UTF-8")
            done = subprocess.run(args, capture_output=True, text=True, env=env)
            if done.returncode != 0:
                problems.append("%s %s: exit %d: %s" % (lang, size, done.returncode, done.stderr.strip()[-300:]))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("out", nargs="?", default=os.path.join(ROOT, "build", "screenshots"))
    parser.add_argument("--sizes", default=",".join(SIZES))
    parser.add_argument("--langs", default=",".join(LANGS))
    a = parser.parse_args()
    if not os.access(GAME, os.X_OK):
        sys.exit("screenshots: no game at %s; run ./dev build first" % GAME)
    jobs = [(lang, size) for lang in a.langs.split(",") for size in a.sizes.split(",")]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        problems = [p for ps in pool.map(lambda j: take(a.out, *j), jobs) for p in ps]
    for p in problems:
        print(p, file=sys.stderr)
    print("screenshots: %d languages x %d sizes in %s" % (len(a.langs.split(",")), len(a.sizes.split(",")), a.out))
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
