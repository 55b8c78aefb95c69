#!/usr/bin/env bash
# A stored value of the wrong type is named, never read as its default in silence; with
# --reset-damaged-store only that key is set aside and the rest of the progress stays.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
command -v sqlite3 >/dev/null || { echo "FAIL: the sqlite3 command is needed to edit a store"; exit 1; }

"$bin" --headless --data-dir "$dir" --frames 5 --seed 1 >/dev/null
sqlite3 "$dir/settings.db" "REPLACE INTO settings VALUES('TotalCoins', 2, 'lots');
  REPLACE INTO settings VALUES('Current_Bus', 0, 'two');
  REPLACE INTO settings VALUES('UnlockedLevels0', 0, 4);"
before=$(sha256sum <"$dir/settings.db")

if "$bin" --headless --data-dir "$dir" --frames 5 2>"$dir/err.txt"; then
  echo "FAIL: a mistyped key must not start silently"; exit 1
fi
grep -q '"TotalCoins" holds a text ("lots"), not a whole number' "$dir/err.txt" ||
  { echo "FAIL: the key and what it holds are not named"; cat "$dir/err.txt"; exit 1; }
grep -q '"Current_Bus" holds a text ("two"), not a whole number' "$dir/err.txt" ||
  { echo "FAIL: a row typed whole number holding a text is not named"; cat "$dir/err.txt"; exit 1; }
grep -q -- "--reset-damaged-store" "$dir/err.txt" || { echo "FAIL: no way out named"; exit 1; }
[ "$(sha256sum <"$dir/settings.db")" = "$before" ] || { echo "FAIL: the store was touched"; exit 1; }

"$bin" --headless --data-dir "$dir" --frames 5 --reset-damaged-store >"$dir/out.txt" 2>"$dir/err2.txt"
grep -q 'not a whole number; it was set aside as "TotalCoins.damaged-' "$dir/err2.txt" ||
  { echo "FAIL: the set-aside key is not reported"; cat "$dir/err2.txt"; exit 1; }
grep -q "^demo: stopped after 5 frames " "$dir/out.txt" || { echo "FAIL: did not start"; exit 1; }
[ "$(sqlite3 "$dir/settings.db" "SELECT value FROM settings WHERE key = 'UnlockedLevels0'")" = 4 ] ||
  { echo "FAIL: the rest of the progress was lost"; exit 1; }
[ "$(sqlite3 "$dir/settings.db" "SELECT value FROM settings WHERE key LIKE 'TotalCoins.damaged-%'")" = lots ] ||
  { echo "FAIL: the mistyped value was not kept"; exit 1; }
"$bin" --headless --data-dir "$dir" --frames 5 >/dev/null 2>"$dir/err3.txt" ||
  { echo "FAIL: a key set aside stops the next start"; cat "$dir/err3.txt"; exit 1; }
echo "mistyped-store: 1 passed, 0 failed"
