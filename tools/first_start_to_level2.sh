#!/usr/bin/env bash
# first_start_to_level2.sh BUILD_DIR OUT_DIR: the first start of the game, headless on the
# virtual clock, played by the level checker's winning taps: preload, home, play, map 1 passed
# without losing a life, the win window, its next button with the between-levels interstitial
# (ready from 60 s after start-up, so play is pressed at 40 s), the test ad closed, level 2
# playing. Screenshots and state dumps land in OUT_DIR; the script checks the dumps.
set -euo pipefail
build=${1:?build dir}; out=${2:?out dir}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/level_checker/level_checker" --script "$work/map1.jsonl" 1 >/dev/null
# Play pressed on frame 2400; the level's first frame is then 2401, as frame 1 of a run that
# starts in the level, and a multiple of six frames keeps the physics steps in the same phase.
python3 - "$work/map1.jsonl" "$work/run.jsonl" <<'PY'
import json, sys
src, dst = sys.argv[1], sys.argv[2]
rows = [json.loads(l) for l in open(src) if l.startswith("{")]
taps = [r["frame"] for r in rows if r["do"] == "tap"]
won = next(r["frame"] for r in rows if r["do"] == "dump")
off = 2400
a = [
    {"frame": 1, "do": "screenshot", "path": "1_preload.png"},
    {"frame": 60, "do": "screenshot", "path": "2_home.png"},
    {"frame": off, "do": "tap", "x": 640, "y": 540},
    {"frame": off + 45, "do": "screenshot", "path": "3_level1.png"},
]
a += [{"frame": f + off, "do": "tap", "x": 640, "y": 360} for f in taps]
w = won + off
a += [
    {"frame": w, "do": "screenshot", "path": "4_win.png"},
    {"frame": w, "do": "dump", "path": "win.json"},
    {"frame": w + 10, "do": "tap", "x": 640, "y": 545},
    {"frame": w + 40, "do": "screenshot", "path": "5_interstitial.png"},
    {"frame": w + 40, "do": "dump", "path": "interstitial.json"},
    {"frame": w + 400, "do": "tap", "x": 1235, "y": 45},
    {"frame": w + 700, "do": "screenshot", "path": "6_level2.png"},
    {"frame": w + 700, "do": "dump", "path": "level2.json"},
    {"frame": w + 702, "do": "quit"},
]
open(dst, "w").write("\n".join(json.dumps(x) for x in a) + "\n")
PY
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/game/tangent" --headless --fixed-dt --data-dir "$work/data" \
  --script "$work/run.jsonl" --out-dir "$out" >"$out/run.log" 2>&1 || { tail -30 "$out/run.log"; exit 1; }
python3 - "$out" <<'PY'
import json, sys, os
out = sys.argv[1]
p = lambda n: json.load(open(os.path.join(out, n)))["probes"]
win, ad, l2 = p("win.json"), p("interstitial.json"), p("level2.json")
assert "WIN" in win["windows.opened"], win["windows.opened"]
assert str(win["ball.curLife"]) == "3", win["ball.curLife"]
shown = ad.get("ads.shown") or []
assert any(s.get("scene") == "scn_insert_game_start" and s.get("result") == "show" for s in shown), shown
assert l2["fight.levelNum"] == 2, l2["fight.levelNum"]
print("first start: map 1 won with 3 lives, interstitial shown, level 2 playing")
PY
