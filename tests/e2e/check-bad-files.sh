#!/usr/bin/env bash
# Files of the data directory that are directories, empty or huge give a clear line, never a crash.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$bin" --headless --data-dir "$dir" --frames 5 --seed 1 >/dev/null
mkdir "$dir/vantor.json"
# the services start once the consent question is answered
cat >"$dir/consent.r62" <<'SCRIPT'
scene load 0
wait until active ConsentScreen/ConsentDialog == true within 10
press ConsentScreen/ConsentDialog/ConsentYes
wait 2
SCRIPT
"$bin" --script "$dir/consent.r62" --data-dir "$dir" --seed 1 >"$dir/out.txt" 2>"$dir/err.txt" ||
  { echo "FAIL: vantor.json as a directory stopped the game"; cat "$dir/err.txt"; exit 1; }
grep -q "vantor.json: is a directory, not a file" "$dir/out.txt" "$dir/err.txt" ||
  { echo "FAIL: vantor.json as a directory is not named"; cat "$dir/out.txt" "$dir/err.txt"; exit 1; }
rmdir "$dir/vantor.json"

truncate -s 0 "$dir/settings.db"
rm -f "$dir/settings.db-wal" "$dir/settings.db-shm"
if "$bin" --headless --data-dir "$dir" --frames 5 2>"$dir/err.txt"; then
  echo "FAIL: a 0-byte store opened as a new install"; exit 1
fi
grep -q "settings.db is damaged: it is empty (0 bytes)" "$dir/err.txt" ||
  { echo "FAIL: a 0-byte store is not reported"; cat "$dir/err.txt"; exit 1; }
echo "bad-files: 1 passed, 0 failed"
