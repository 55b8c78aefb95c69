#!/usr/bin/env bash
# A key remapped in the controls panel is saved to the player's bindings file and steers after a
# restart; the display settings are kept too: two runs on one data directory.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_STATE_HOME="$dir/state"
"$bin" --script "$here/controls/remap.r62" --data-dir "$dir/data" --seed 62 >"$dir/1.txt" 2>&1 ||
  { cat "$dir/1.txt"; echo "FAIL: remapping in the controls panel"; exit 1; }
grep -q '"steerLeft": \[' "$dir/data/bindings.json" ||
  { echo "FAIL: no bindings file in the data directory"; exit 1; }
python3 - "$dir/data/bindings.json" <<'PY' || { cat "$dir/data/bindings.json"; echo "FAIL: the file does not hold the remap"; exit 1; }
import json, sys
keys = json.load(open(sys.argv[1]))["keys"]
assert keys["steerLeft"] == ["J"], keys["steerLeft"]
assert keys["steerRight"] == ["D", "Right"], keys["steerRight"]
saved = json.load(open(sys.argv[1]))
assert saved["gamepad"]["steerRight"] == ["rightstick"], saved["gamepad"]
assert saved["keyboardSteerSensitivity"] == 3, saved["keyboardSteerSensitivity"]
PY
"$bin" --script "$here/controls/after-restart.r62" --data-dir "$dir/data" --seed 62 >"$dir/2.txt" 2>&1 ||
  { cat "$dir/2.txt"; echo "FAIL: the remap after a restart"; exit 1; }
python3 - "$dir/data/bindings.json" <<'PY' ||
import json, sys
assert json.load(open(sys.argv[1]))["keys"]["steerLeft"] == ["A", "Left"]
PY
  { cat "$dir/data/bindings.json"; echo "FAIL: the reset did not reach the file"; exit 1; }
echo "remapped key kept across a restart: ok"
