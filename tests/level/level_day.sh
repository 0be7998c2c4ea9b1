#!/bin/sh
# A survival day on 1001, headless: duskfront --fight 1001 --seed 1 --god
# plays a game day (an hour is 30 s, so 24 hours are 43,200 frames) with
# the invincible role C10001, and this check reads the level's lines in the
# log: the start passes, 24 hour ticks, the day step at 23 -> 0 with the
# single-player caps of day 1, an airdrop with its three waves, the
# level-up offer at the 24th tick, the zombies the role shot and the
# level's end line.
#   level_day.sh <duskfront>
set -u
exe=$1
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder day
# The role walks east along the z = -150 road (yaw 45: W and D together)
# until the four zombies standing about 70 m away find it, turns to face
# them down the road (yaw 90: a drag of 225 px on free screen, 1 degree per
# 5 px) and holds fire (Space) while they come at it in a file: the two in
# the middle fall to the shots straight ahead; a second drag then follows
# the one to the left and the one to the right until each has fallen too
# (the weapon reloads by itself when its clip is empty). With nobody left
# to swing at it the role stands for the rest of the day. The yaws of the
# second drag were fitted from runs with --fight-trace so that the view
# follows those two zombies; a change of how enemies walk or flinch moves
# them, and they must then be taken again.
{
  printf '# Walks to the zombies, faces them and fires.\n1 key-down W\n1 key-down D\n900 key-up W\n900 key-up D\n'
  printf '910 pointer-down 1 667 400\n'
  i=1
  while [ $i -le 9 ]; do
    printf '%d pointer-move 1 %d 400\n' $((910 + i)) $((667 + 25 * i))
    i=$((i + 1))
  done
  printf '925 pointer-up 1 892 400\n930 key-down Space\n'
  # (frame, yaw) of the second drag, one move a frame between them.
  printf '1051 90\n1063 77.5\n1213 71.8\n1233 104.6\n1263 104\n1278 100\n1300 100\n' |
    awk 'NR == 1 { print $1 " pointer-down 1 667 400"; f = $1; y = $2; next }
         { for (t = f + 1; t <= $1; t++) printf "%d pointer-move 1 %.1f 400\n", t, 667 + 5 * (y + ($2 - y) * (t - f) / ($1 - f) - 90)
           f = $1; y = $2 }
         END { printf "%d pointer-up 1 %.1f 400\n%d key-up Space\n", f + 1, 667 + 5 * (y - 90), f + 1 }'
} >"$work/fight.input"
headless_run level_day "$exe" 44200 --fight 1001 --seed 1 --god --input "$work/fight.input"

failed=0
fail() {
  echo "level_day: $*" >&2
  failed=1
}
log=$work/data/duskfront.log
lines=$work/lines
# The level's own lines and the spy's level-up offers, in the order logged.
grep -E '^\[log\] (UILevel: |Start pass |Enemy pass |Airdrop|Pick-up pass|Oil pass|Hour |Day |Level over )|HubSpy: [0-9]+ ShowLevelup$' \
  "$log" | sed -e 's/^\[log\] //' -e 's/^HubSpy: [0-9]* //' >"$lines"

grep -qx 'UILevel: survival set-up of 1001' "$lines" || fail "1001 was not set up as a survival level"

# Before the clock starts: three enemy passes at hour 5, a pick-up pass and
# an oil pass.
start=$(awk '/^Start pass 1001: / { exit } { print }' "$lines")
[ "$(printf '%s\n' "$start" | grep -c '^Enemy pass at hour 5: ')" -eq 3 ] || fail "not three start passes at hour 5"
printf '%s\n' "$start" | grep -q '^Pick-up pass: ' || fail "no start pick-up pass"
printf '%s\n' "$start" | grep -q '^Oil pass: ' || fail "no start oil pass"

# 24 hour ticks, counted from 1.
ticks=$(grep -c '^Hour [0-9]*: ' "$lines")
[ "$ticks" -eq 24 ] || fail "$ticks hour ticks, not 24"
awk -F'[ :]' '/^Hour / { if ($2 != ++n) bad = 1 } END { exit bad }' "$lines" || fail "the hour ticks skip or repeat"

# The tick that turns 23 into 0 raises the day first: the next hour line is 0.
grep -q '^Day step 1: caps 35/4/0, ' "$lines" || fail "no day step 1 with the caps 35/4/0"
after=$(awk '/^Day step 1: / { found = 1; next } found && /^Hour / { print; exit }' "$lines")
case $after in
  "Hour "*": 0") ;;
  *) fail "the day step is not at 23 -> 0 (next: $after)" ;;
esac

# An airdrop, and right after it the three airdrop-wave passes of its hour.
awk '/^Airdrop: crate dropped in area / { dropped = 1; waves = 0; next }
     dropped && /^Airdrop wave at hour / { waves++; next }
     dropped && waves == 3 { ok = 1 } { if (dropped && waves < 3 && /^(Enemy pass|Hour)/) dropped = 0 }
     END { exit !(ok || waves == 3) }' "$lines" || fail "no airdrop followed by its three waves"

# One level-up offer, at the 24th tick.
[ "$(grep -c '^ShowLevelup$' "$lines")" -eq 1 ] || fail "not exactly one level-up offer"
offer=$(awk '/^Hour / { hour = $2 } /^ShowLevelup$/ { print hour; exit }' "$lines")
[ "$offer" = "24:" ] || fail "the level-up offer came after tick $offer, not 24"

grep -q '^Level over 1001: hours 24, waves 0, ' "$lines" || fail "no end line for 24 hours"

# The zombies the role shot: each kill raised "AddKillNumber_0i", and the
# end line counts them. (Four fall to these aims; the check asks for one,
# so that a small change of how enemies walk does not fail it.)
kills=$(grep -c '^[0-9]* AddKillNumber_0i ' "$work/spy")
[ "$kills" -ge 1 ] || fail "the role killed no zombie"
ended=$(sed -n 's/^Level over 1001: .*, kills \([0-9]*\)$/\1/p' "$lines")
[ -n "$ended" ] && [ "$ended" -ge 1 ] || fail "the end line counts ${ended:-no} kills"

[ "$failed" -eq 0 ] || exit 1
echo "level_day: one survival day on 1001 as expected, $kills zombies shot"
