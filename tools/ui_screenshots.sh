#!/usr/bin/env bash
# Takes the UI content's screenshots: every window's content component, translated, drawn
# headless. Usage: tools/ui_screenshots.sh [OUT_DIR] [--size WxH] [CODE...]
# Default: build/ui_screenshots, 1280x720, en_US zh_CN ar th de. Builds the tool first (Release).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/ui_screenshots}
shift || true
cmake -S "$root" -B "$root/build/tools" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTANGENT_TESTS=OFF >/dev/null
cmake --build "$root/build/tools" --target ui_screenshots >/dev/null
rm -rf "$out"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TANGENT_SOURCE_DIR=$root "$root/build/tools/tools/ui_screenshots/ui_screenshots" "$out" "$@"
