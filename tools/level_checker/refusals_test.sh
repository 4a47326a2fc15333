#!/usr/bin/env bash
# refusals_test.sh LEVEL_CHECKER: an argument that names no map is refused before anything is
# played, with exit code 2 and a line that says why; it is never reported as a verdict.
set -uo pipefail
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'not json at all' >"$work/garbled.json"
printf '{"mapId": "one"}' >"$work/wrong.json"
failed=0
expect() {  # expect WANTED-TEXT ARGS...
  local wanted=$1; shift
  local out code
  out=$("$checker" "$@" 2>&1); code=$?
  if [[ $code != 2 || $out != *"$wanted"* || $out == *passable* ]]; then
    echo "level_checker $*: exit $code, said: $out (wanted exit 2 and \"$wanted\")"
    failed=1
  fi
}
expect '"0" names no map: the packaged maps are numbered 1 to 18' 0
expect '"-1" names no map' -1
expect '"99999" names no map' 99999
expect '"19" names no map' 19
expect '"5x" is neither a map number nor a file' 5x
expect '"99999" names no map' 1 99999  # refused before map 1 is played
expect "\"$work/garbled.json\" is not a map: " "$work/garbled.json"
expect "\"$work/wrong.json\" is not a map: " "$work/wrong.json"
((failed == 0)) && echo "every argument that names no map is refused with exit code 2"
exit $failed
