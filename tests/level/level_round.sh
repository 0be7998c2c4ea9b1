#!/bin/sh
# A defence round, headless: duskfront --fight 2001 --seed 1 --god replays
# tests/level/level_round.input, which walks the invincible role into the
# ammo station's zone and then the supply crate's once wave 1 has opened
# them, and later into the repair zone of the tower that broke, and this
# check reads the defence lines: the clock starting when the 7 s intro ends,
# wave 1 dealt its 20 enemies, the refill ("AmmoFull"), the crate's haul,
# wave 1 survived with 10 s left (waves 1, gold 100) with one level-up
# offer, the right tower broken by its shots and repaired (the stored
# "RepTowerTimes" 1), and the level's end line.
#   level_round.sh <duskfront> <script> <prefs_set>
set -u
exe=$1
script=$2
prefs_set=$3
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder round
headless_run level_round "$exe" 7800 --fight 2001 --seed 1 --god --input "$script"

failed=0
fail() {
  echo "level_round: $*" >&2
  failed=1
}
log=$work/data/duskfront.log
grep -qx '\[log\] UILevel: defence set-up of 2001' "$log" || fail "2001 was not set up as a defence level"

# The intro hands over after 7 s, 420 frames at 60 a second. The spy's first
# line is made in the set-up's frame; it sees the start of play the frame
# after the clock starts.
setup=$(awk '/^\[log\] UILevel: defence set-up of 2001$/ { seen = 1 }
  seen && /^\[log\] HubSpy: [0-9]+ / { print $3; exit }' "$log")
started=$(awk '/^\[log\] Clock started: hour [0-9]+$/ { seen = 1 }
  seen && /^\[log\] HubSpy: [0-9]+ GameArgs.isStart true$/ { print $3 - 1; exit }' "$log")
[ "$(grep -c '^\[log\] Clock started: hour [0-9]*$' "$log")" -eq 1 ] || fail "the clock did not log one start"
if [ -n "$setup" ] && [ -n "$started" ]; then
  intro=$((started - setup))
  [ "$intro" -ge 418 ] && [ "$intro" -le 422 ] || fail "the clock started $intro frames after the set-up, not 420"
else
  fail "no frame for the set-up ($setup) or the clock's start ($started)"
fi
grep -qx '\[log\] Defence wave 0: 20 of 20 dealt' "$log" || fail "wave 1 did not deal its 20 enemies"
grep -qx '\[log\] Defence: wave 1 starts, key 0, 80 s' "$log" || fail "wave 1 did not start with key 0 for 80 s"
grep -q 'HubSpy: [0-9]* AmmoFull$' "$log" || fail "no refill at the ammo station"
grep -q '^\[log\] Defence: ammo refilled after 15 s (AmmoFull)$' "$log" || fail "the refill did not take 15 s"
grep -q '^\[log\] Defence: crate "Supply" opened (opening 1), haul: ammo ' "$log" || fail "the supply crate gave no haul"
grep -qx '\[log\] Defence: wave 1 survived with 10 s left, waves 1, gold 100' "$log" || fail "wave 1 was not survived"
[ "$(grep -c 'HubSpy: [0-9]* ShowLevelup$' "$log")" -eq 1 ] || fail "not exactly one level-up offer"

# The right tower wears out during wave 2 and breaks; the role repairs it.
broke=$(grep -n '^\[log\] Defence: tower 2 broke$' "$log" | head -n 1 | cut -d: -f1)
mended=$(grep -n '^\[log\] Defence: tower 2 repaired, RepTowerTimes 1$' "$log" | head -n 1 | cut -d: -f1)
[ -n "$broke" ] || fail "the right tower did not break"
[ -n "$mended" ] || fail "the right tower was not repaired"
[ -n "$broke" ] && [ -n "$mended" ] && [ "$mended" -gt "$broke" ] || fail "no repair after the break"
[ "$(grep -c '^\[log\] Defence: tower [0-9] repaired' "$log")" -eq 1 ] || fail "not exactly one repair"
records=$("$prefs_set" "$work/data/prefs.db" --get RepTowerTimes)
[ "$records" = "RepTowerTimes=1" ] || fail "the records read: $records"

grep -q '^\[log\] Level over 2001: hours [0-9]*, waves 1, gold 100, ' "$log" || fail "no end line with one wave and 100 gold"

[ "$failed" -eq 0 ] || exit 1
echo "level_round: wave 1 on 2001 with the refill, a crate's haul and a tower repaired"
