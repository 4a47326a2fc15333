#!/usr/bin/env bash
# replay_test.sh LEVEL_CHECKER TANGENT: the checker writes its winning taps for map 1 as an
# automation script; the game plays it twice headless on the virtual clock; both dumps must be
# the same bytes and show the win window open.
set -euo pipefail
checker=$1 game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$checker" --script "$work/map1.jsonl" 1
for run in a b; do
  mkdir -p "$work/$run" "$work/data_$run"
  "$game" --headless --fixed-dt --scene GameScen --level 1 --data-dir "$work/data_$run" \
    --script "$work/map1.jsonl" --out-dir "$work/$run" >"$work/$run.log" 2>&1 || { cat "$work/$run.log"; exit 1; }
done
cmp "$work/a/state.json" "$work/b/state.json" || { echo "replays differ"; diff "$work/a/state.json" "$work/b/state.json" | head; exit 1; }
python3 - "$work/a/state.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
probes = d.get("probes", d)
def find(k):
    if k in probes: return probes[k]
    for v in d.values():
        if isinstance(v, dict) and k in v: return v[k]
opened = find("windows.opened")
lives = find("ball.curLife")
assert opened is not None and "WIN" in json.dumps(opened), "win window not open: %r" % (opened,)
assert str(lives) == "3", "a life was lost: %r" % (lives,)
print("replay wins with 3 lives; both runs dump the same bytes")
PY
