#!/bin/sh
# A defence round, headless: duskfront --fight 2001 --seed 1 --god replays
# tests/level/level_round.input, which walks the invincible role into the
# ammo station's zone and then the supply crate's once wave 1 has opened
# them, and this check reads the defence lines: wave 1 dealt its 20 enemies,
# the refill ("AmmoFull"), the crate's haul, wave 1 survived with 10 s left
# (waves 1, gold 100) with one level-up offer, and the level's end line.
#   level_round.sh <duskfront> <script>
set -u
exe=$1
script=$2
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder round
headless_run level_round "$exe" 6300 --fight 2001 --seed 1 --god --input "$script"

failed=0
fail() {
  echo "level_round: $*" >&2
  failed=1
}
log=$work/data/duskfront.log
grep -qx '\[log\] UILevel: defence set-up of 2001' "$log" || fail "2001 was not set up as a defence level"
grep -qx '\[log\] Defence wave 0: 20 of 20 dealt' "$log" || fail "wave 1 did not deal its 20 enemies"
grep -qx '\[log\] Defence: wave 1 starts, key 0, 80 s' "$log" || fail "wave 1 did not start with key 0 for 80 s"
grep -q 'HubSpy: [0-9]* AmmoFull$' "$log" || fail "no refill at the ammo station"
grep -q '^\[log\] Defence: ammo refilled after 15 s (AmmoFull)$' "$log" || fail "the refill did not take 15 s"
grep -q '^\[log\] Defence: crate "Supply" opened (opening 1), haul: ammo ' "$log" || fail "the supply crate gave no haul"
grep -qx '\[log\] Defence: wave 1 survived with 10 s left, waves 1, gold 100' "$log" || fail "wave 1 was not survived"
[ "$(grep -c 'HubSpy: [0-9]* ShowLevelup$' "$log")" -eq 1 ] || fail "not exactly one level-up offer"
grep -q '^\[log\] Level over 2001: hours [0-9]*, waves 1, gold 100, ' "$log" || fail "no end line with one wave and 100 gold"

[ "$failed" -eq 0 ] || exit 1
echo "level_round: wave 1 on 2001 with the refill and a crate's haul"
