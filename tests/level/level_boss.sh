#!/bin/sh
# A boss challenge, headless: duskfront --fight B1 --seed 1 --god plays about
# 94 s of B1 on map 1002 with the invincible role, and this check reads the
# order of the monster batches (4 of 30006, every Cd = 20 s of the clock, the
# first with the boss 0.5 s after the start) against the clock's hours (30 s
# each): batches at 0.5, 20, 40, 60 and 80 s, hours at 30, 60 and 90 s.
#   level_boss.sh <duskfront>
set -u
exe=$1
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder boss
headless_run level_boss "$exe" 6100 --fight B1 --seed 1 --god

failed=0
fail() {
  echo "level_boss: $*" >&2
  failed=1
}
log=$work/data/duskfront.log
grep -qx '\[log\] UILevel: boss challenge set-up of B1' "$log" || fail "B1 was not set up as a boss challenge"
order=$(grep -E '^\[log\] (Boss batch: |Boss [0-9]+ spawned$|Hour [0-9]+: )' "$log" |
  sed -e 's/^\[log\] //' -e 's/^Boss batch: 4 of 4 30006 spawned$/batch/' -e 's/^Boss 50009 spawned$/boss/' \
    -e 's/^Hour \([0-9]*\): .*/hour\1/' | tr '\n' ' ')
[ "$order" = "batch boss batch hour1 batch hour2 batch batch hour3 " ] || fail "the batches and hours came as: $order"
grep -q '^\[log\] Level over B1: hours 3, ' "$log" || fail "no end line for 3 hours"

[ "$failed" -eq 0 ] || exit 1
echo "level_boss: B1's batches every 20 s"
