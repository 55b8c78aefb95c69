#!/usr/bin/env bash
# Volumes set in the settings panel are kept across a restart: two runs on one data directory.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_STATE_HOME="$dir/state"
"$bin" --script "$here/settings/lower-music.r62" --data-dir "$dir/data" --seed 62 >"$dir/1.txt" 2>&1 ||
  { cat "$dir/1.txt"; echo "FAIL: setting the volumes"; exit 1; }
"$bin" --script "$here/settings/after-restart.r62" --data-dir "$dir/data" --seed 62 >"$dir/2.txt" 2>&1 ||
  { cat "$dir/2.txt"; echo "FAIL: the volumes after a restart"; exit 1; }
echo "settings kept across a restart: ok"
