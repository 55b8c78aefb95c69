#!/usr/bin/env bash
# The paint shop: the body of bus 0 painted by dragging over the palette and bought with exactly
# the price, its decals painted by an advertisement; after a restart the bought tint is kept (in
# the garage and on the level's bus) and the advertised one is gone.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
bus=Garage/GarageItems/Bus0
painted="0.184314 0.709804 0 1"   # the palette's pixel under the point the drag ends at

run() {  # run NAME LINES...: a script of the given lines on the shared data directory
  local name=$1; shift
  printf '%s\n' "$@" >"$dir/$name.r62"
  "$bin" --script "$dir/$name.r62" --data-dir "$dir" --seed 62 >"$dir/out.txt" 2>&1 \
    || { echo "FAIL in $name"; cat "$dir/out.txt"; exit 1; }
}

# Bus 0 has had an upgrade step: the garage's first-time hint is behind this player.
run paint \
  "store set-int \"Tier Handling0\" 1" \
  "scene load 0" \
  "wait until active ConsentScreen/ConsentDialog == true within 10" \
  "press ConsentScreen/ConsentDialog/ConsentYes" \
  "wait until scene == 1 within 30" \
  "press MainMenuCanvas/StartPanel/PlayButton" \
  "expect store TotalCoins == 500" \
  "press MainMenuCanvas/Showroom/CustomizeButton" \
  "press MainMenuCanvas/Customization/PaintBodyButton" \
  "expect bus-look $bus body-tint == \"0.95 0.75 0.1 1\"" \
  "pointer down 30 400" \
  "frames 2" \
  "expect bus-look $bus body-tint == \"0.95 0.75 0.1 1\"" \
  "expect active MainMenuCanvas/PaintBody/PaintButton == false" \
  "pointer move 300 400" \
  "frames 2" \
  "expect bus-look $bus body-tint == \"0 0.658824 0.929412 1\"" \
  "pointer move 200 380" \
  "frames 2" \
  "pointer up 200 380" \
  "frames 2" \
  "expect bus-look $bus body-tint == \"$painted\"" \
  "expect active MainMenuCanvas/PaintBody/Marker == true" \
  "press MainMenuCanvas/PaintBody/PaintButton" \
  "expect store TotalCoins == 0" \
  "expect store PurchasedBodyPaintOnce0 == 1" \
  "expect active MainMenuCanvas/PaintBody == false" \
  "expect active MainMenuCanvas/Customization == true" \
  "press MainMenuCanvas/Customization/PaintDecalButton" \
  "pointer down 400 330" \
  "frames 2" \
  "pointer up 400 330" \
  "expect active MainMenuCanvas/PaintDecal/PaintButton == false" \
  "expect active MainMenuCanvas/PaintDecal/NotEnoughCash == true" \
  "keep AD bus-look $bus decal-tint" \
  "expect bus-look $bus decal-tint != \"0.1 0.25 0.6 1\"" \
  "press MainMenuCanvas/PaintDecal/WatchButton" \
  "wait until ad-count rewarded == 1 within 5" \
  "wait until active MainMenuCanvas/PaintDecal == false within 15" \
  "expect bus-look $bus decal-tint == \$AD" \
  "expect store PurchasedDecalPaintOnce0 == (absent)"
# After a restart: the bought tint stays and the advertised one is gone; back undoes a preview;
# the level's bus wears the paint.
run restart \
  "scene load 1" \
  "press MainMenuCanvas/StartPanel/PlayButton" \
  "expect bus-look $bus body-tint == \"$painted\"" \
  "expect bus-look $bus decal-tint == \"0.1 0.25 0.6 1\"" \
  "press MainMenuCanvas/Showroom/CustomizeButton" \
  "press MainMenuCanvas/Customization/PaintBodyButton" \
  "pointer down 300 400" \
  "frames 2" \
  "pointer up 300 400" \
  "expect bus-look $bus body-tint != \"$painted\"" \
  "press MainMenuCanvas/PaintBody/BackButton" \
  "expect bus-look $bus body-tint == \"$painted\"" \
  "press MainMenuCanvas/Customization/BackButton" \
  "press MainMenuCanvas/Showroom/ModesButton" \
  "press MainMenuCanvas/ModeSelection/PassengerCard" \
  "press MainMenuCanvas/PassengerLevels/Grid/Level1" \
  "wait until active Panels/Objective == true within 10" \
  "expect bus-look Bus0 body-tint == \"$painted\""
