#!/usr/bin/env bash
# The headless demo of the city tour takes every trailer to its zone before the passengers: it
# backs onto each, tows it in, lets it go and is paid, then wins by the passengers. Its line
# counts the deliveries and the coins they paid (400 + 500 + 650).
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

rc=0
"$bin" --headless --mode 5 --seed 3 --data-dir "$dir" >"$dir/out.txt" 2>"$dir/err.txt" || rc=$?
fail() { echo "FAIL: $1"; grep -v " m to go$" "$dir/out.txt"; exit 1; }
[ "$rc" = 0 ] || fail "exit $rc"
grep -q "^demo: leg [0-9]*/10 — backing onto Trailer[123]Spot$" "$dir/out.txt" || fail "no backing up"
grep -q "^demo: 3 trailers delivered, 1550 coins paid for them$" "$dir/out.txt" ||
  fail "not every trailer delivered"
grep -Eq "^demo: level won in [0-9]+ s of game time, report total -?[0-9]+ coins$" "$dir/out.txt" ||
  fail "no win line"
echo "tour-demo: 1 passed, 0 failed"
