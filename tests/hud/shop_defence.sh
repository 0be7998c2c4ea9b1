#!/bin/sh
# A defence round on 2001 played to its results, headless: duskfront --fight
# 2001 --seed 1 (no --god) replays tests/hud/shop_defence.input. Wave 1's
# level-up offer opens on its hub event and stops the time until a finger
# picks a card; the zombies then beat the role down, the revive offer opens
# and its "give up" opens the defence results. This check reads the
# chooser's time scale and mask, the upgrade applied, the death, the revive
# offer given up, the results' lines, the level's end line (once, with the
# wave kills counted), and the records the results store.
#   shop_defence.sh <duskfront> <script> <prefs_set>
set -u
exe=$1
script=$2
prefs_set=$3
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder defence
headless_run shop_defence "$exe" 6120 --fight 2001 --seed 1 --input "$script"

check=shop_defence
. "$(dirname "$0")/shop_lines.sh"
# after FRAME WORDS: the frame of the spy's first line WORDS at FRAME or later.
after() { awk -v f="${1:--1}" -v w="$2" 'f >= 0 && $1 >= f && substr($0, length($1) + 2) == w { print $1; exit }' "$spy"; }
base=$(awk 'NR == 1 { print $1 }' "$spy")
# at FRAME SCRIPT WHAT: FRAME is the script's frame SCRIPT, or up to 2 later.
at() {
  if [ -z "$1" ] || [ "$1" -lt $((base + $2)) ] || [ "$1" -gt $((base + $2 + 2)) ]; then
    fail "$3 at frame ${1:-(none)}, not script frame $2"
  fi
}

once 'UILevel: defence set-up of 2001'

# The level-up chooser opens on wave 1's "ShowLevelup": time stops and the
# mask shows in that frame; the finger's pick (script frame 5362) applies
# its upgrade and hands time back.
[ "$(grep -c '^[0-9]* ShowLevelup$' "$spy")" -eq 1 ] || fail "not exactly one level-up offer"
offered=$(frame_of '^[0-9]+ ShowLevelup$')
[ -n "$offered" ] && [ "$(after "$offered" 'time scale 0')" = "$offered" ] || fail "the offer did not stop the time"
[ -n "$offered" ] && [ "$(after "$offered" 'mask shown')" = "$offered" ] || fail "the offer showed no mask"
grep -q '^\[log\] Level-up shown: slots [0-9], [0-9]$' "$log" || fail "the chooser did not offer two slots"
picked=$(sed -n 's/^\[log\] Level-up: \(Add[A-Za-z]*\) to level 1$/\1/p' "$log")
case $picked in
  AddDefTower | AddBattery | AddAmmoTime | AddHunger | AddGreadePower | AddRepairTowerSpeed) ;;
  *) fail "no defence upgrade picked: \"$picked\"" ;;
esac
grep -q 'Level-up: the upgrade.s target is missing' "$log" && fail "the picked upgrade had no target to apply to"
back=$(after "$offered" 'time scale 1')
at "$back" 5362 "the time's return after the pick"
[ "$(after "$offered" 'mask hidden')" = "$back" ] || fail "the mask stayed after the pick"

# The role falls after the pick; the offer's "give up" (script frame 5622)
# opens the results in its frame, not 10 s later.
died=$(after "$back" 'DeadIng_0i 0')
[ -n "$died" ] || fail "the role did not fall after the level-up"
[ "$(grep -c '^[0-9]* DeadIng_0i ' "$spy")" -eq 1 ] || fail "the role did not fall exactly once"
[ -n "$(after "$died" 'time scale 0.2')" ] || fail "no slow motion after the fall"
once 'Revive offer: 100 gems or a video, 10 s'
once 'Revive panel closed: results'
grep -q '^\[log\] Revived' "$log" && fail "the role was revived"
paid=$(after "$died" 'stored gold 1100')
at "$paid" 5622 "the results' pay"

# The results' lines and the end line, once, with the kills counted.
once '开始结算'
once 'UILevel: defence results, waves 1, gold 100'
once 'Results 2001: waves 1, gold 100, best 0'
once 'Results pay 100 gold for DefMap_2001'
over=$(grep '^\[log\] Level over 2001: ' "$log")
[ "$(printf '%s\n' "$over" | grep -c .)" -eq 1 ] || fail "not exactly one end line"
hours=$(grep -c '^\[log\] Hour [0-9]*: ' "$log")
kills=$(printf '%s\n' "$over" | sed -n "s/^\[log\] Level over 2001: hours $hours, waves 1, gold 100, kills \([0-9]*\)\$/\1/p")
[ -n "$kills" ] || fail "the end line reads: $over ($hours hour ticks)"
# Wave 1 dealt 20; the towers and the role killed some of them.
[ -n "$kills" ] && [ "$kills" -ge 1 ] && [ "$kills" -le 20 ] || fail "the end line counts ${kills:-no} kills"

# The records: the best wave, the gold paid on top of the first 1000, the death.
records=$("$prefs_set" "$work/data/prefs.db" --get WaveNuber Gold DeadNumber | tr '\n' ' ')
[ "$records" = "WaveNuber=1 Gold=1100 DeadNumber=1 " ] || fail "the records read: $records"

[ "$failed" -eq 0 ] || exit 1
echo "shop_defence: 2001 to its results: $picked picked, the role fell, waves 1, gold 100, kills $kills"
