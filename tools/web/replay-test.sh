#!/usr/bin/env bash
# tools/web/replay-test.sh NATIVE_BUILD WEB_DIR [MAP...]: the level checker's winning route of each
# map (all 18 by default), played by the desktop build and by the browser build under Node, both
# headless on the virtual clock; each pair of state dumps must be the same bytes, apart from the
# facts that name the platform. Prints "web: N of M routes replay the same as the native build"
# and fails unless all do.
set -euo pipefail
native=$(realpath "$1") web=$(realpath "$2")
shift 2
maps=("$@")
((${#maps[@]})) || maps=($(seq 1 18))
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
# KEEP_WORK=1 keeps the scripts, dumps and logs for a look.
trap '[[ -n ${KEEP_WORK:-} ]] && echo "kept $work" || rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

play() {  # play KIND MAP: one replay, its dump in $work/KIND/MAP/state.json
  local kind=$1 map=$2 dir=$work/$1/$2
  mkdir -p "$dir"
  local args=(--headless --fixed-dt --scene GameScen --level "$map" --script "$work/map$map.jsonl" --out-dir "$dir")
  # Each run starts from an empty data folder: a folder of the machine's for the desktop build,
  # the browser build's own memory file system for the web build (a relative path stays there).
  if [[ $kind == native ]]; then "$native/game/tangent" "${args[@]}" --data-dir "$dir/data"
  else node --no-experimental-fetch "$here/run-node.mjs" "$web" "${args[@]}" --data-dir data
  fi >"$dir/log.txt" 2>&1
}

# Values that name the platform (the audio driver, the renderer, the machine) are left out.
normalise() {
  python3 - "$1" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
platform = {"driver", "renderer", "operatingSystem", "deviceModel", "deviceName", "processorType", "graphicsDeviceName"}
def clean(v):
    if isinstance(v, dict):
        return {k: clean(x) for k, x in v.items() if k not in platform}
    if isinstance(v, list):
        return [clean(x) for x in v]
    return v
json.dump(clean(d), sys.stdout, indent=1, sort_keys=True)
PY
}

same=0
for map in "${maps[@]}"; do
  "$native/tools/level_checker/level_checker" --script "$work/map$map.jsonl" "$map" >/dev/null
  ok=1
  play native "$map" || { echo "map $map: the native replay failed (exit $?)"; ok=0; }
  play web "$map" || { echo "map $map: the web replay failed; its log:"; tail -5 "$work/web/$map/log.txt"; ok=0; }
  if ((ok)); then
    if cmp -s <(normalise "$work/native/$map/state.json") <(normalise "$work/web/$map/state.json"); then
      same=$((same + 1))
    else
      echo "map $map: the dumps differ:"
      diff <(normalise "$work/native/$map/state.json") <(normalise "$work/web/$map/state.json") | head -8 || true
    fi
  fi
done
echo "web: $same of ${#maps[@]} routes replay the same as the native build"
((same == ${#maps[@]}))
