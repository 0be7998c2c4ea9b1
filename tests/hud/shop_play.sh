#!/bin/sh
# The in-level shop on 1001, headless, in two runs from 300 stored gold:
# tests/hud/shop_touch.input turns the role with a finger's drag, walks it
# to vending machine 0, opens the shop with the vending button, buys a
# drink, is refused a battery for lack of gold, takes a refill and leaves by
# the leave button's confirmation; tests/hud/shop_keys.input turns with the
# captured mouse, opens the shop with E, clicks a battery's buy, and leaves
# with Esc (the first Esc cancels the leave confirmation). This check reads
# the shop's lines, the time scale and the mask while it is open and after,
# the counts the role is given, the refilled magazine, the fight going on
# after the close, and the gold and purchase records.
#   shop_play.sh <duskfront> <prefs_set> <touch script> <keys script>
set -u
exe=$1
prefs_set=$2
touch_script=$3
keys_script=$4
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder shop

. "$(dirname "$0")/shop_lines.sh"

# the frame of the spy's first line, the script's frame 0
base() { awk 'NR == 1 { print $1 }' "$spy"; }

# near FRAME FROM TO WHAT: FRAME lies from FROM to TO script frames after the
# spy's first line.
near() {
  if [ -z "$1" ]; then
    fail "no frame for $4"
  elif [ "$1" -lt $(($(base) + $2)) ] || [ "$1" -gt $(($(base) + $3)) ]; then
    fail "$4 at frame $1, not $2 to $3 script frames in"
  fi
}

# The shop open from OPEN to CLOSE (script frames, each to 2 frames late):
# time stopped and the mask shown in between, then time and play back.
visit() {
  once 'UILevel: survival set-up of 1001'
  once 'UILevel: the shop opens'
  once 'Shop opened: gold 300, refills 5'
  once 'Shop closed: gold 100'
  once 'UILevel: the shop closes'
  stopped=$(frame_of '^[0-9]+ time scale 0$')
  resumed=$(awk -v s="${stopped:-0}" '$2 " " $3 " " $4 == "time scale 1" && $1 > s { print $1; exit }' "$spy")
  near "$stopped" "$1" $(($1 + 2)) "the time's stop"
  near "$resumed" "$2" $(($2 + 2)) "the time's return"
  [ "$(grep -c '^[0-9]* time scale ' "$spy")" -eq 3 ] || fail "the time scale changed other than 1, 0, 1"
  masked=$(awk -v s="${stopped:-0}" '$2 " " $3 == "mask shown" && $1 >= s { print $1; exit }' "$spy")
  unmasked=$(awk -v s="${resumed:-0}" '$2 " " $3 == "mask hidden" && $1 >= s { print $1; exit }' "$spy")
  [ -n "$masked" ] && [ "$masked" -eq "${stopped:-0}" ] || fail "the mask did not show as the shop opened"
  [ -n "$unmasked" ] && [ "$unmasked" -eq "${resumed:-0}" ] || fail "the mask did not hide as the shop closed"
  # The fight goes on: the role walks off after the close.
  awk -v r="${resumed:-999999}" '$1 > r && / role moveType 1$/ { found = 1 } END { exit !found }' "$spy" ||
    fail "the role did not move after the shop closed"
}

# records KEY=VALUE...: the stored records read so.
records() {
  keys=$(for kv in "$@"; do printf '%s ' "${kv%%=*}"; done)
  # shellcheck disable=SC2086
  got=$("$prefs_set" "$work/data/prefs.db" --get $keys | tr '\n' ' ')
  [ "$got" = "$* " ] || fail "the records read: $got"
}

# --- By touch.
check="shop_play (touch)"
headless_records shop_play "$exe" "$prefs_set" Gold=300
headless_run shop_play "$exe" 920 --fight 1001 --seed 1 --input "$touch_script"
grep -q '^[0-9]* role view yaw 315.0 pitch 0.0$' "$spy" || fail "the drag did not turn the role to yaw 315"
visit 192 402
grep -Eq '^\[log\] Shop bought drink for 200 gold, [0-9]+ left, gold 100$' "$log" || fail "no drink bought for 200"
[ "$(grep -c 'Shop bought ' "$log")" -eq 1 ] || fail "not exactly one purchase: the battery was not refused"
# The role is given the drink in the frame the gold falls.
paid=$(frame_of '^[0-9]+ stored gold 100$')
drinks=$(awk -v f="${paid:--1}" '$1 == f && $2 == "UpdateDrinkNum_0i" { print $3; exit }' "$spy")
[ -n "$drinks" ] || fail "the role was given no drink as it paid"
grep -q 'AddBatteryNumber' "$spy" && fail "the role was given a battery it could not pay for"
# The shots before the visit emptied 5 of the magazine's 30; the refill
# fills it, and the gold stays.
grep -q '^[0-9]* UI_UpdateAmmo WUZI 25/150$' "$spy" || fail "the shots before the shop left no gap to fill"
full=$(frame_of '^[0-9]+ AmmoFull$')
[ -n "$full" ] && [ "$full" -gt "${stopped:-0}" ] && [ "$full" -lt "${resumed:-0}" ] || fail "no refill in the shop"
awk -v f="${full:-0}" '$1 >= f && $2 == "UI_UpdateAmmo" { print $4; exit }' "$spy" | grep -qx '30/150' ||
  fail "the magazine is not full after the refill"
once 'Shop refill: 4 left'
[ "$(grep -c '^[0-9]* stored gold ' "$spy")" -eq 2 ] || fail "the stored gold changed other than 300, 100"
records Gold=100 drinkBuyNumber=1
[ "$("$prefs_set" "$work/data/prefs.db" --get batteryBuyNumber)" = "batteryBuyNumber absent" ] ||
  fail "a battery purchase was recorded"
echo "shop_play: by touch, the role holds $drinks drinks after the purchase"

# --- By keyboard and mouse, a fresh folder.
check="shop_play (keys)"
rm -rf "$work/data" && mkdir "$work/data"
headless_records shop_play "$exe" "$prefs_set" Gold=300
headless_run shop_play "$exe" 800 --fight 1001 --seed 1 --input "$keys_script"
grep -q '^[0-9]* role view yaw 315.0 pitch 0.0$' "$spy" || fail "the mouse did not turn the role to yaw 315"
visit 170 320
grep -Eq '^\[log\] Shop bought battery for 200 gold, [0-9]+ left, gold 100$' "$log" || fail "no battery bought for 200"
grep -q '^[0-9]* AddBatteryNumber [0-9]*$' "$spy" || fail "the role was given no battery"
records Gold=100 batteryBuyNumber=1

[ "$failed" -eq 0 ] || exit 1
echo "shop_play: bought, refused, refilled and left on 1001, by touch and by keys"
