#!/usr/bin/env bash
# Options take --opt=value as well as --opt value; a usage error is one line and a pointer to
# --help; the terminal shows no debug lines unless --verbose, and the log file (under --data-dir) keeps them.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_STATE_HOME="$dir/state"

for args in "--sise 800x600" "--size=80" "--mode=9 --headless" "--headless=yes"; do
  # shellcheck disable=SC2086
  if "$bin" $args --data-dir="$dir/data" >"$dir/out.txt" 2>"$dir/err.txt"; then fail "$args was taken"; fi
  [ "$(wc -l <"$dir/err.txt")" = 2 ] || { cat "$dir/err.txt"; fail "$args: not one line and a pointer"; }
  grep -q "^route62: " "$dir/err.txt" || fail "$args: no reason"
  grep -q -- "--help" "$dir/err.txt" || fail "$args: no pointer to --help"
done

"$bin" --headless --frames=30 --seed=4 --mode=0 --level=2 --data-dir="$dir/data" >"$dir/out.txt" 2>"$dir/err.txt"
grep -q "^demo: mode 0, level 2$" "$dir/out.txt" || fail "--opt=value not read"
# From the menu, which logs the stored mode.
"$bin" --headless --frames=60 --seed=4 --data-dir="$dir/data" >"$dir/out.txt" 2>"$dir/err.txt"
grep -q "^Current Mode: 0$" "$dir/err.txt" && fail "a debug line on the terminal without --verbose"
grep -q "^Current Mode: 0$" "$dir/data/log/route62.log" || fail "the debug line is not in the log file"
"$bin" --headless --frames=60 --seed=4 --verbose --data-dir="$dir/data" >"$dir/out.txt" 2>"$dir/err.txt"
grep -q "^Current Mode: 0$" "$dir/err.txt" || fail "--verbose shows no debug line"
[ -f "$dir/data/log/route62.log.1" ] || fail "the run before is not kept"
echo "usage and logs: ok"
