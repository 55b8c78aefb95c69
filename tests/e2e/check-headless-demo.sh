#!/usr/bin/env bash
# With no display the game says so and runs the headless demo: the autopilot plays the stored
# level (a fresh install: the first passenger level, a short one) with progress lines, and the
# run ends with the win line and exit 0. It starts the level from the main menu, as a player
# would. --frames cuts the demo short, still with exit 0.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

rc=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= SDL_AUDIODRIVER=dummy \
  "$bin" --data-dir "$dir" --seed 3 >"$dir/out.txt" 2>"$dir/err.txt" || rc=$?
fail() { echo "FAIL: $1"; cat "$dir/out.txt"; exit 1; }
[ "$rc" = 0 ] || fail "exit $rc"
grep -q "^route62: no display to open a window on; running headless instead$" "$dir/err.txt" ||
  fail "no no-display line"
grep -q "^demo: mode 0, level 1$" "$dir/out.txt" || fail "not the first passenger level"
grep -q "^demo: started from the main menu$" "$dir/out.txt" || fail "not through the menu"
grep -q "^demo: leg 1/2 — driving to .*, [0-9]* m to go$" "$dir/out.txt" || fail "no progress line"
grep -q "^demo: leg 2/2 — " "$dir/out.txt" || fail "no progress on the second leg"
grep -Eq "^demo: level won in [0-9]+ s of game time, report total -?[0-9]+ coins$" "$dir/out.txt" ||
  fail "no win line"

rc=0
"$bin" --headless --data-dir "$dir" --frames 150 >"$dir/out.txt" 2>/dev/null || rc=$?
[ "$rc" = 0 ] || fail "a run cut short by --frames exits $rc"
grep -q "^demo: stopped after 150 frames (5 s of game time), leg 1/2 — " "$dir/out.txt" ||
  fail "no stop line"
echo "headless-demo: 1 passed, 0 failed"
