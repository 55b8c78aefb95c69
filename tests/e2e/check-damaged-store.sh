#!/usr/bin/env bash
# A damaged settings store is reported, left untouched, and replaced only when asked to.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$bin" --headless --data-dir "$dir" --frames 5 --seed 1 >/dev/null
printf 'this is not a database, it is damage' >"$dir/settings.db"
rm -f "$dir"/settings.db-wal "$dir"/settings.db-shm
before=$(sha256sum <"$dir/settings.db")

if "$bin" --headless --data-dir "$dir" --frames 5 2>"$dir/err.txt"; then
  echo "FAIL: a damaged store must not start silently"; exit 1
fi
grep -q "is damaged" "$dir/err.txt" || { echo "FAIL: no clear message"; cat "$dir/err.txt"; exit 1; }
grep -q -- "--reset-damaged-store" "$dir/err.txt" || { echo "FAIL: no way out named"; exit 1; }
[ "$(sha256sum <"$dir/settings.db")" = "$before" ] || { echo "FAIL: damaged file was touched"; exit 1; }

"$bin" --headless --data-dir "$dir" --frames 5 --reset-damaged-store >"$dir/out.txt" 2>"$dir/err2.txt"
grep -q "kept as" "$dir/err2.txt" || { echo "FAIL: moved-aside path not reported"; exit 1; }
aside=$(ls "$dir"/settings.db.damaged-*)
[ "$(sha256sum <"$aside")" = "$before" ] || { echo "FAIL: kept copy differs"; exit 1; }
grep -q "^demo: stopped after 5 frames " "$dir/out.txt" || { echo "FAIL: did not start anew"; exit 1; }
echo "damaged-store: 1 passed, 0 failed"
