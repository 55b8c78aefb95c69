#!/usr/bin/env bash
# The headless run starts the game, names a missing content file and rejects bad options.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The headless demo starts the stored level and stops where --frames says.
"$bin" --headless --data-dir "$dir" --frames 90 --seed 7 2>/dev/null | grep -q "^demo: stopped after 90 frames "
[ -f "$dir/settings.db" ] || { echo "FAIL: no settings store in the data directory"; exit 1; }
if "$bin" --headless --data-dir "$dir" --content-dir "$dir/nowhere" 2>"$dir/err.txt"; then
  echo "FAIL: missing content accepted"; exit 1
fi
grep -q "content: .*services.json" "$dir/err.txt" || { echo "FAIL: content error not named"; cat "$dir/err.txt"; exit 1; }
"$bin" --version | grep -q "^route62 "
"$bin" --help | grep -q -- "--data-dir"
if "$bin" --frames zero 2>/dev/null; then echo "FAIL: bad --frames accepted"; exit 1; fi
echo "smoke: 1 passed, 0 failed"
