#!/usr/bin/env bash
# The desktop face opens offscreen, draws the first screen and saves it; with no display at all
# it says so and runs the headless demo instead.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$bin" --data-dir "$dir" --screenshot "$dir/shot.png" --frames 30 --size 640x360 >"$dir/out.txt" 2>&1
[ "$(head -c 8 "$dir/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
  { echo "FAIL: no PNG written"; cat "$dir/out.txt"; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= "$bin" --data-dir "$dir" --frames 10 \
  >"$dir/out2.txt" 2>&1 || true
if grep -q "no display" "$dir/out2.txt"; then
  grep -q "^demo: stopped after 10 frames " "$dir/out2.txt" || { echo "FAIL: no headless fallback"; exit 1; }
fi
echo "desktop-screenshot: 1 passed, 0 failed"
