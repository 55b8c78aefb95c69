#!/usr/bin/env bash
# The daily bonus across restarts on one data directory: offered once a level has been driven,
# day 1 claimed (the profile opens that once) and doubled once by an advertisement; 30 hours
# later the next start offers day 2; 50 hours after that claim the table starts again at day 1.
# Each start leaves one pending reminder, due a day after that start.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export TZ=UTC  # the reminder's due time is local
panel=MainMenuCanvas/DailyBonus
days=$panel/Days
dialog=$panel/RewardDialog

run() {  # run CLOCK LINES...: a script of the given lines, at the given device time
  local clock=$1; shift
  printf '%s\n' "$@" >"$dir/run.r62"
  "$bin" --script "$dir/run.r62" --data-dir "$dir" --seed 62 --clock "$clock" >"$dir/out.txt" 2>&1 \
    || { echo "FAIL at $clock"; cat "$dir/out.txt"; exit 1; }
}

# Through the consent screen (the ad network starts); no bonus before a level has been driven.
run 2026-03-14T12:00:00Z \
  "scene load 0" \
  "wait until active ConsentScreen/ConsentDialog == true within 10" \
  "press ConsentScreen/ConsentDialog/ConsentYes" \
  "wait until scene == 1 within 30" \
  "wait until ad-count app-open == 1 within 10" \
  "wait until ad-showing == (none) within 10" \
  "wait 1.5" \
  "expect active $panel == false" \
  "scene load 2" \
  "expect store \"First Time\" == 1" \
  "scene load 1" \
  "wait until active $panel == true within 3" \
  "expect interactable $days/Day1 == true" \
  "expect interactable $days/Day2 == false" \
  "expect text $panel/RemainingDays/Count == 6" \
  "expect focused == $days/Day1" \
  "press $days/Day1" \
  "expect store TotalCoins == 600" \
  "expect active MainMenuCanvas/ProfilePanel == true" \
  "expect text $dialog/Text == \"Congratulations you are rewarded with 100 coins\"" \
  "expect active $days/Day1/NotDoubled == true" \
  "press MainMenuCanvas/ProfilePanel/SaveButton" \
  "wait 1" \
  "press $dialog/DoubleButton" \
  "wait until store TotalCoins == 700 within 15" \
  "expect active $days/Day1/Claimed == true" \
  "expect active $days/Day1/NotDoubled == false" \
  "expect interactable $dialog/DoubleButton == false" \
  "expect ad-count rewarded == 1" \
  "press $dialog/OkButton" \
  "expect active $dialog == false" \
  "expect notifications == \"1234 DailyNotification at 2026-03-15T12:00:00 every 24h\""
# 30 hours later: day 2, without the profile; the reminder moves to a day after this start.
run 2026-03-15T18:00:00Z \
  "scene load 1" \
  "wait until active $panel == true within 3" \
  "expect active $days/Day1/Claimed == true" \
  "expect interactable $days/Day1 == false" \
  "expect interactable $days/Day2 == true" \
  "expect text $panel/RemainingDays/Count == 5" \
  "press $days/Day2" \
  "expect store TotalCoins == 850" \
  "expect active MainMenuCanvas/ProfilePanel == false" \
  "expect log-count \"Notification: Daily Notification Canceled.\" == 1" \
  "expect notifications == \"1234 DailyNotification at 2026-03-16T18:00:00 every 24h\""
[[ $(grep -c '"repeatSeconds"' "$dir/notifications.json") == 1 ]] \
  || { echo "FAIL: not one pending reminder"; cat "$dir/notifications.json"; exit 1; }
# 50 hours after that claim: a missed day, the table starts again; keys and pad work it.
run 2026-03-17T20:00:00Z \
  "scene load 1" \
  "wait until active $panel == true within 4" \
  "expect store DAILY_BONUS_NUMBER_ == 0" \
  "expect interactable $days/Day1 == true" \
  "expect interactable $days/Day2 == false" \
  "expect active $days/Day1/Claimed == false" \
  "expect focused == $days/Day1" \
  "key Return" \
  "expect store TotalCoins == 950" \
  "expect focused == $dialog/DoubleButton" \
  "key Escape" \
  "expect active $dialog == false" \
  "expect focused == $panel/CloseButton" \
  "pad b" \
  "expect active $panel == false"
echo "daily-bonus: 3 passed, 0 failed"
