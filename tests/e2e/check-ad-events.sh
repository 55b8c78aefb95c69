#!/usr/bin/env bash
# The local services write down what they did: after the app-open script's run, ad-events.jsonl
# in the data directory holds the initialisation, the loads, both app-open ads and the
# interstitial, each with its unit, outcome and time; store-review.jsonl the review ticket asked
# for at start-up; after the consent screen's links, opened-addresses.jsonl both addresses.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --script "$here/app-open.r62" --data-dir "$dir" --seed 62 >/dev/null 2>&1 ||
  { echo "FAIL: the app-open script failed"; exit 1; }
file=$dir/ad-events.jsonl
fail() { echo "FAIL: $1"; cat "$file"; exit 1; }
[ -s "$file" ] || fail "no ad-events.jsonl"
# has EVENT-KIND-OUTCOME [UNIT]: a line with them and the run's time (the keys come sorted).
has() { grep -F "$1" "$file" | grep -F "${2:-}" | grep -qF '"time":"2026-03-14T12:0'; }
has '"event":"initialize","outcome":"ready"' || fail "no initialisation"
has '"event":"load","kind":"rewarded","outcome":"loaded"' '"unit":"r62/rewarded/low"' ||
  fail "no rewarded load"
[ "$(grep -cF '"event":"show","kind":"app-open","outcome":"shown"' "$file")" = 2 ] ||
  fail "not two app-open ads shown"
grep -qF '"event":"close","kind":"app-open","outcome":"watched to the end"' "$file" ||
  fail "no app-open close"
has '"event":"show","kind":"interstitial","outcome":"shown"' '"unit":"r62/interstitial/low"' ||
  fail "no interstitial shown"
grep -qF '"event":"request","outcome":"NoError"' "$dir/store-review.jsonl" ||
  fail "no review ticket request"
cat >"$dir/links.r62" <<'SCRIPT'
scene load 0
wait until active ConsentScreen/ConsentDialog == true within 10
press ConsentScreen/ConsentDialog/PrivacyPolicy
press ConsentScreen/ConsentDialog/TermsOfUse
SCRIPT
mkdir "$dir/fresh"
"$bin" --script "$dir/links.r62" --data-dir "$dir/fresh" --seed 62 >/dev/null 2>&1 ||
  { echo "FAIL: the links script failed"; exit 1; }
grep -qF '"address":"https://route62.example/privacy","event":"open","outcome":"opened"' \
  "$dir/fresh/opened-addresses.jsonl" || fail "the privacy page is not written down"
grep -qF '"address":"https://route62.example/terms"' "$dir/fresh/opened-addresses.jsonl" ||
  fail "the terms page is not written down"
echo "ad-events: 1 passed, 0 failed"
