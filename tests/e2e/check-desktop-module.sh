#!/usr/bin/env bash
# The desktop face is a module the binary loads only for a window: a headless run maps no SDL,
# GL or mixer library (the loader's own list, LD_DEBUG=libs, dlopen included), a desktop run
# does, and a binary without its module says so in one line and exits 5.
set -euo pipefail
bin=$1
build=$(cd "$(dirname "$bin")/.." && pwd)
dir=$(mktemp -d -p "$build")
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
desktop='/lib(SDL2|SDL2_mixer|GL|GLX|EGL|epoxy|route62-desktop)[-.][^/]*$'

LD_DEBUG=libs LD_DEBUG_OUTPUT="$dir/headless" "$bin" --headless --frames 30 --seed 1 \
  --data-dir "$dir/data" >"$dir/out.txt" 2>&1 || { cat "$dir/out.txt"; fail "the demo did not run"; }
grep -q "^demo: stopped after 30 frames " "$dir/out.txt" || fail "no demo"
cat "$dir"/headless.* | grep "calling init: " >"$dir/headless.txt" || fail "no loader list"
if grep -E "$desktop" "$dir/headless.txt"; then fail "a headless run loaded the libraries above"; fi

LD_DEBUG=libs LD_DEBUG_OUTPUT="$dir/desktop" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$bin" --data-dir "$dir/data" --screenshot "$dir/shot.png" --frames 3 --size 320x180 \
  >"$dir/out.txt" 2>&1 || { cat "$dir/out.txt"; fail "the desktop did not run"; }
for lib in libroute62-desktop.so libSDL2-2.0.so libepoxy.so; do
  cat "$dir"/desktop.* | grep "calling init: " | grep -q "/$lib" || fail "the desktop run lacks $lib"
done

# The same binary without lib/route62 beside it (a hard link keeps /proc/self/exe in $dir).
mkdir "$dir/bin"
ln "$bin" "$dir/bin/route62" 2>/dev/null || cp "$bin" "$dir/bin/route62"
rc=0
SDL_VIDEODRIVER=offscreen "$dir/bin/route62" --data-dir "$dir/data" --screenshot "$dir/x.png" \
  --frames 1 >"$dir/out.txt" 2>"$dir/err.txt" || rc=$?
[ "$rc" = 5 ] || { cat "$dir/err.txt"; fail "a missing module exits $rc"; }
[ "$(wc -l <"$dir/err.txt")" = 1 ] || { cat "$dir/err.txt"; fail "not one line"; }
grep -q "^route62: cannot load the desktop module \"$dir/lib/route62/libroute62-desktop.so\" (" \
  "$dir/err.txt" || { cat "$dir/err.txt"; fail "no line naming the module"; }
echo "desktop-module: 3 passed, 0 failed"
