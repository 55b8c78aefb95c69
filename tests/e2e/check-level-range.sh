#!/usr/bin/env bash
# --level must name one of the mode's levels (exit 2, naming the count); a stored level outside
# the mode falls back with a warning; free drive and city tour keep the stored level.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
passed=0

refused() {
  local mode=$1 level=$2 message=$3 rc=0
  "$bin" --headless --data-dir "$dir" --frames 1 --mode "$mode" --level "$level" 2>"$dir/err.txt" \
    >/dev/null || rc=$?
  [ "$rc" = 2 ] || { echo "FAIL: --mode $mode --level $level: exit $rc, not 2"; exit 1; }
  grep -qF -- "$message" "$dir/err.txt" || { echo "FAIL: no '$message'"; cat "$dir/err.txt"; exit 1; }
  passed=$((passed + 1))
}
refused 0 21 "--level needs a level number 1..20 for mode 0 (passenger transport has 20 levels), not '21'"
refused 0 999 "1..20 for mode 0"
refused 1 11 "--level needs a level number 1..10 for mode 1 (parking arena has 10 levels), not '11'"
refused 4 11 "1..10 for mode 4"
refused 3 4 "1..3 for mode 3"
refused 2 1 "--level: mode 2 (free drive) has no level numbers"
[ ! -e "$dir/settings.db" ] || [ "$(sqlite3 "$dir/settings.db" \
  "SELECT count(*) FROM settings WHERE key = 'CurrentLevel'" 2>/dev/null || echo 0)" = 0 ] ||
  { echo "FAIL: a refused level was stored"; exit 1; }

cat >"$dir/stored.r62" <<'SCRIPT'
store set-int CurrentMode 0
store set-int CurrentLevel 25
store set-int UnlockedLevels0 3
scene load 2
frames 2
expect logged "Stored level 26 is not one of the 20 levels of passenger transport; playing level 4" == true
expect store CurrentLevel == 3
wait until text HUD/Top/LevelName == "Level 4" within 5
store set-int CurrentMode 3
store set-int CurrentLevel 9
store set-int LicenseStatus 1
scene load 2
frames 2
expect logged "playing level 2, the one for the next license grade" == true
expect store CurrentLevel == 1
store set-int CurrentMode 5
store set-int CurrentLevel 9
scene load 2
frames 2
expect store CurrentLevel == 9
SCRIPT
"$bin" --script "$dir/stored.r62" --data-dir "$dir" --seed 1 >"$dir/out.txt" 2>&1 ||
  { echo "FAIL: a stored level out of range"; cat "$dir/out.txt"; exit 1; }
passed=$((passed + 1))

"$bin" --headless --data-dir "$dir" --frames 1 --mode 2 >/dev/null 2>&1
[ "$(sqlite3 "$dir/settings.db" "SELECT value FROM settings WHERE key = 'CurrentLevel'")" = 9 ] ||
  { echo "FAIL: --mode 2 changed the stored level"; exit 1; }
passed=$((passed + 1))
printf 'store set-int CurrentMode 0\nstore set-int CurrentLevel 25\n' >"$dir/set.r62"
"$bin" --script "$dir/set.r62" --data-dir "$dir" --seed 1 >/dev/null
"$bin" --headless --data-dir "$dir" --frames 1 >"$dir/out.txt" 2>&1
grep -q "^demo: mode 0, level 4$" "$dir/out.txt" ||
  { echo "FAIL: the demo did not fall back to the last unlocked level"; cat "$dir/out.txt"; exit 1; }
passed=$((passed + 1))
echo "level-range: $passed passed, 0 failed"
