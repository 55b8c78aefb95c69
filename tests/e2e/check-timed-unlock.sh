#!/usr/bin/env bash
# The free-drive card's countdown: shown at once, carried across a restart from its stored
# deadline, open once the clock has passed it, and still open after another restart.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
card=MainMenuCanvas/ModeSelection/FreeDriveCard

run() {  # run CLOCK LINES...: a script of the given lines, at the given device time
  local clock=$1; shift
  # Bus 0 has had an upgrade step: the garage's first-time hint is behind this player.
  printf '%s\n' "store set-int \"Tier Handling0\" 1" "scene load 1" \
    "press MainMenuCanvas/StartPanel/PlayButton" \
    "press MainMenuCanvas/Showroom/ModesButton" "$@" >"$dir/run.r62"
  "$bin" --script "$dir/run.r62" --data-dir "$dir" --seed 62 --clock "$clock" >"$dir/out.txt" 2>&1 \
    || { echo "FAIL at $clock"; cat "$dir/out.txt"; exit 1; }
}

run 2026-03-14T12:00:00Z \
  "expect mode-card $card == locked" \
  "expect text $card/Lock/Countdown == \"Opens in\\n00:09:59\"" \
  "wait 3" \
  "expect text $card/Lock/Countdown == \"Opens in\\n00:09:56\"" \
  "expect store ModeLockStatus2 == (absent)"
# Five minutes later, in a new run: the stored deadline goes on.
run 2026-03-14T12:05:00Z \
  "expect mode-card $card == locked" \
  "expect text $card/Lock/Countdown == \"Opens in\\n00:04:59\"" \
  "clock advance 300" \
  "wait until mode-card $card == open within 3" \
  "expect active $card/Lock == false" \
  "expect store ModeLockStatus2 == 1" \
  "expect store UNLOCK_STATUS_ == 1"
# Another run, even with the clock set back: open at once; the card starts free drive.
run 2026-03-14T11:00:00Z \
  "expect mode-card $card == open" \
  "press $card" \
  "expect store CurrentMode == 2" \
  "wait until scene == 2 within 5" \
  "wait until active Panels/Objective == true within 10" \
  "expect text HUD/Top/LevelName == \"Hillway Tour\""
echo "timed-unlock: 3 passed, 0 failed"
