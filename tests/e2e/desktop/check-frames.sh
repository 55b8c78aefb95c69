#!/usr/bin/env bash
# The desktop face on the offscreen driver: the 3D view is drawn under the HUD, and clicks sent
# as SDL mouse events reach the HUD's buttons. Args: route62, r62_frame_check, frames.r62.
set -euo pipefail
bin=$1
check=$2
script=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

if ! SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --script "$script" --desktop \
  --size 1280x720 --data-dir "$dir/data" --seed 62 >out.txt 2>&1; then
  echo "FAIL: the desktop script did not pass"
  grep -v '^\[' out.txt || true
  exit 1
fi
rect() { sed -n "s|^rect $1 = ||p" out.txt; }
ok=$(rect Panels/Objective/OkButton)
pause=$(rect HUD/Top/PauseButton)
panel=$(rect Panels/Pause)
[ -n "$ok" ] && [ -n "$pause" ] && [ -n "$panel" ] || { echo "FAIL: rects missing"; cat out.txt; exit 1; }

failed=0
expect() { "$check" "$@" || failed=$((failed + 1)); }
# The world is drawn behind the objective too, before the bus is placed: left of the panel,
# below the horizon, the street shows rather than sky.
expect not-sky objective.png 0 300 280 120 0.5
# The HUD is drawn over the 3D view: the pause button stands where the world shows sky.
expect not-sky driving.png $pause 0.5
# The click on OK took its button away; the click on pause brought the pause panel up.
expect changed objective.png driving.png $ok 0.5
expect changed driving.png paused.png $panel 0.5
# The bus stands in the middle of the view, where the pause panel opens: it shows through.
expect yellow driving.png 560 185 160 255 0.4
expect yellow paused.png 560 185 160 255 0.4
# Under rain the sky above the street is greyer and streaked: nearly every pixel of it differs.
expect changed driving.png rain.png 470 520 140 100 0.8

# Headless, the same script is refused before it runs.
rc=0
"$bin" --script "$script" --data-dir "$dir/data" >headless.txt 2>&1 || rc=$?
if [ "$rc" != 2 ] || ! grep -q "click needs the desktop face (--desktop)" headless.txt; then
  echo "FAIL: headless run of a desktop script: exit $rc"
  cat headless.txt
  failed=$((failed + 1))
fi
[ "$failed" = 0 ] || { echo "desktop-frames: $failed failed"; exit 1; }
echo "desktop-frames: 8 passed, 0 failed"
