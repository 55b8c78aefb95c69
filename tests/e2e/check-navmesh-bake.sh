#!/usr/bin/env bash
# The build bakes every level's navigation mesh beside the binary (../share/route62/navmesh): a
# first run on a fresh data directory builds no tile and copies nothing into its cache; a bake of
# one level makes the same file again; a level that does not exist is a usage error.
set -euo pipefail
bin=$1
shipped=$(cd "$(dirname "$bin")/.." && pwd)/share/route62/navmesh
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --headless --frames=30 --seed=4 --mode=4 --level=1 --data-dir="$dir/data" >/dev/null
log=$dir/data/log/route62.log
grep -q "^Navigation mesh: [0-9]* tiles, 0 of them built$" "$log" || { grep "Navigation" "$log"; fail "the first run built its mesh"; }
if grep "^Navigation mesh: " "$log" | grep -vq " 0 of them built$"; then fail "a mesh was built"; fi
[ -z "$(ls -A "$dir/data/cache/navmesh" 2>/dev/null)" ] || fail "the shipped mesh was copied into the cache"

"$bin" --bake-navmesh "$dir/baked" --mode=4 --level=1 >"$dir/out.txt"
grep -q "^route62: baked 1 navigation meshes of 1 levels into $dir/baked$" "$dir/out.txt" || { cat "$dir/out.txt"; fail "bake report"; }
file=$(ls "$dir/baked")
cmp -s "$dir/baked/$file" "$shipped/$file" || fail "the bake of one level differs from the build's ($file)"

if "$bin" --bake-navmesh "$dir/x" --mode=4 --level=99 >/dev/null 2>"$dir/err.txt"; then fail "level 99 baked"; fi
grep -q "^route62: --level needs a level number 1\.\." "$dir/err.txt" || { cat "$dir/err.txt"; fail "no reason"; }
echo "navmesh bake: ok"
