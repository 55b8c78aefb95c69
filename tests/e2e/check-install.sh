#!/usr/bin/env bash
# The install rules and the package, on the build tree the tests were built in: `cmake --install`
# into a temporary prefix runs the headless demo from elsewhere, also once the tree is moved; the
# .desktop entry and the metainfo validate; CPack's .deb holds the binary, content, desktop
# entry, icons, metainfo, man page, baked navigation meshes and the desktop module, names its
# libraries, and runs unpacked in a clean tree, headless and in an offscreen window.
set -euo pipefail
bin=$1
build=$(cd "$(dirname "$bin")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

demo() {  # runs an installed binary's headless demo from an unrelated directory
  (cd "$dir" && "$1" --headless --frames=30 --seed=1 --data-dir="$dir/data-$2" >"$dir/out.txt" 2>"$dir/err.txt") ||
    { cat "$dir/err.txt"; fail "$2: the demo did not run"; }
  grep -q "^demo: stopped after 30 frames " "$dir/out.txt" || { cat "$dir/out.txt"; fail "$2: no demo"; }
}

cmake --install "$build" --prefix "$dir/prefix" >/dev/null
demo "$dir/prefix/bin/route62" installed
mv "$dir/prefix" "$dir/moved"
demo "$dir/moved/bin/route62" moved
# The levels' meshes were baked and installed with the game: a first run builds none.
if grep "^Navigation mesh: " "$dir/data-moved/log/route62.log" | grep -vq " 0 of them built$"; then
  fail "the installed game built a navigation mesh"
fi
grep -q "^Navigation mesh: " "$dir/data-moved/log/route62.log" || fail "no navigation mesh"

app=org.route62.Route62
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$dir/moved/share/applications/$app.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$dir/moved/share/metainfo/$app.metainfo.xml" >"$dir/as.txt" ||
    { cat "$dir/as.txt"; fail "metainfo"; }
fi

(cd "$dir" && cpack --config "$build/CPackConfig.cmake" -B "$dir/pkg" >"$dir/cpack.txt" 2>&1) ||
  { cat "$dir/cpack.txt"; fail "cpack"; }
deb=$(ls "$dir"/pkg/*.deb)
dpkg-deb -c "$deb" >"$dir/list.txt"
for path in ./usr/bin/route62 ./usr/share/route62/modes.json ./usr/share/route62/input/navigation.json \
  ./usr/share/applications/$app.desktop ./usr/share/metainfo/$app.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/$app.png ./usr/share/icons/hicolor/256x256/apps/$app.png \
  ./usr/share/man/man6/route62.6 ./usr/share/route62/navmesh/ ./usr/lib/route62/libroute62-desktop.so; do
  grep -q " $path\$" "$dir/list.txt" || fail "the package lacks $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libsqlite3 libbullet libgl1; do
  [[ $depends == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done
dpkg-deb -x "$deb" "$dir/root"
demo "$dir/root/usr/bin/route62" unpacked
# The window comes from the module installed beside the binary.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$dir/root/usr/bin/route62" --data-dir "$dir/data-shot" \
  --screenshot "$dir/shot.png" --frames 3 --size 320x180 >"$dir/shot.txt" 2>&1 ||
  { cat "$dir/shot.txt"; fail "the unpacked game opened no window"; }
[ -s "$dir/shot.png" ] || fail "the unpacked game saved no screenshot"
echo "install and package: ok"
