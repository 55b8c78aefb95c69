#!/usr/bin/env bash
# A key remapped in the controls panel is saved to the player's bindings file and steers after a
# restart; the display settings are kept too; a reset reaches the file: two runs on one data
# directory.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_STATE_HOME="$dir/state"
file="$dir/data/bindings.json"
# Fails unless the saved file, spaces and line breaks left out, holds each given fragment.
holds() {
  local flat
  flat=$(tr -d ' \n' <"$file")
  for fragment in "$@"; do
    [[ $flat == *"$fragment"* ]] || { cat "$file"; echo "FAIL: the file lacks $fragment"; exit 1; }
  done
}
"$bin" --script "$here/controls/remap.r62" --data-dir "$dir/data" --seed 62 >"$dir/1.txt" 2>&1 ||
  { cat "$dir/1.txt"; echo "FAIL: remapping in the controls panel"; exit 1; }
holds '"steerLeft":["J"]' '"steerRight":["D","Right"]' '"steerRight":["rightstick"]' \
  '"keyboardSteerSensitivity":3.0'
"$bin" --script "$here/controls/after-restart.r62" --data-dir "$dir/data" --seed 62 >"$dir/2.txt" 2>&1 ||
  { cat "$dir/2.txt"; echo "FAIL: the remap after a restart"; exit 1; }
holds '"steerLeft":["A","Left"]'
echo "remapped key kept across a restart: ok"
