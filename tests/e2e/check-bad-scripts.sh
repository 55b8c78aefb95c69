#!/usr/bin/env bash
# What --script is handed and what a script says are checked before anything runs: a directory,
# a pipe or a huge file is refused, non-finite or out-of-range numbers and unknown probes make the
# script invalid (exit 2) with nothing written to the store.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
passed=0

# Runs a script and expects exit 2 with `message` in its output.
refused() {
  local what=$1 script=$2 message=$3 rc=0
  "$bin" --script "$script" --data-dir "$dir/data" --seed 1 >"$dir/out.txt" 2>&1 || rc=$?
  [ "$rc" = 2 ] || { echo "FAIL: $what: exit $rc, not 2"; cat "$dir/out.txt"; exit 1; }
  grep -qF -- "$message" "$dir/out.txt" ||
    { echo "FAIL: $what: no '$message'"; cat "$dir/out.txt"; exit 1; }
  passed=$((passed + 1))
}

mkdir "$dir/data" "$dir/folder.r62"
refused "a directory" "$dir/folder.r62" "folder.r62: the script is a directory, not a file"
mkfifo "$dir/pipe.r62"
refused "a pipe" "$dir/pipe.r62" "pipe.r62: the script is not a regular file"
truncate -s 2G "$dir/huge.r62"  # sparse: takes no room
refused "a huge file" "$dir/huge.r62" "huge.r62: the script is 2147483648 bytes, more than the limit"
refused "a missing file" "$dir/none.r62" "none.r62: the script cannot be read"

# Each bad line comes after one that writes the store: an invalid script must not have run it.
check_line() {
  printf 'store set-int TotalCoins 777\n%s\n' "$1" >"$dir/bad.r62"
  refused "'$1'" "$dir/bad.r62" "bad.r62:2: $2"
}
check_line "frame-length nan" "frame-length needs seconds in (0, 1], not 'nan'"
check_line "timescale nan" "timescale needs a scale from 0 to 100, not 'nan'"
check_line "timescale 1000000" "timescale needs a scale from 0 to 100, not '1000000'"
check_line "wait inf" "wait needs seconds, not 'inf' (from 0 to 3600)"
check_line "wait until scene == 2 within inf" "wait until needs '... within SECONDS' at the end"
check_line "expect nothing == 1" "unknown probe 'nothing'"
check_line "show banner middle" "unknown banner position 'middle'"
check_line "expect ad-count popup == 0" "unknown ad kind 'popup'"
check_line "app sideways" "unknown app verb 'sideways' (background, foreground)"
check_line "clock rewind 5" "unknown clock verb 'rewind' (set, advance)"
check_line "input throttle nan" "throttle needs a value in 0..1"
printf 'expect store TotalCoins == (absent)\n' >"$dir/after.r62"
"$bin" --script "$dir/after.r62" --data-dir "$dir/data" --seed 1 >"$dir/out.txt" ||
  { echo "FAIL: an invalid script wrote to the store"; cat "$dir/out.txt"; exit 1; }
passed=$((passed + 1))
echo "bad-scripts: $passed passed, 0 failed"
