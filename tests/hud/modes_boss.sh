#!/bin/sh
# A boss challenge won, headless: duskfront --fight B1 --seed 1 --god with an
# M134 at level 5 replays tests/hud/modes_boss.input (the role meets the boss
# and fires until it falls) and then one of two endings:
#   countdown  tests/hud/modes_boss_countdown.input: the level root's
#              countdown (3 s, then 5 to 1) opens the results, the leave
#              button goes back to the main city;
#   quit       tests/hud/modes_boss_quit.input: a pause and its quit during
#              the countdown open the results first; the countdown, stopped
#              with the clock, opens nothing more.
# The player starts with 500 gold. This check reads the win's lines in
# order, the results' figures (kill score + 100 an hour, nothing paid below
# 5,000: no reward and no double reward), the records and the main city.
#   modes_boss.sh <duskfront> <prefs_set> <fight script> <ending script> countdown|quit
set -u
exe=$1
prefs_set=$2
ending=$5
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder "boss-$ending"
cat "$3" "$4" >"$work/boss.input"
headless_records modes_boss "$exe" "$prefs_set" M134=5 DBS=5 Gold=500
headless_run modes_boss "$exe" 3900 --fight B1 --seed 1 --god --fight-weapons M134,DBS --input "$work/boss.input"

failed=0
fail() {
  echo "modes_boss ($ending): $*" >&2
  failed=1
}
log=$work/data/duskfront.log
lines=$work/lines
grep -E '^\[log\] (UILevel: |LevelOptions: (opened|quit)|Boss [0-9]+ spawned|Level over |Results|Loaded scene )' "$log" |
  sed 's/^\[log\] //' >"$lines"

grep -qx 'UILevel: boss challenge set-up of B1' "$lines" || fail "B1 was not set up as a boss challenge"
grep -qx 'Boss 50009 spawned' "$lines" || fail "no boss"

# The figures, then the lines from the boss's death on with the figures
# left out.
summary=$(grep -E '^UILevel: survival results, kill score [0-9]+, hours [0-9]+$' "$lines")
kills=$(echo "$summary" | sed 's/.*kill score \([0-9]*\),.*/\1/')
hours=$(echo "$summary" | sed 's/.*hours \([0-9]*\)$/\1/')
[ -n "$summary" ] && [ "$kills" -gt 0 ] || fail "no survival results with a kill score: '$summary'"
score=$((kills + 100 * hours))
gold=$(grep -E '^Level over B1: ' "$lines" | sed 's/.*gold \([0-9]*\),.*/\1/')
sed -n '/^UILevel: the boss is dead/,$p' "$lines" |
  sed -e "s/^Results B1: score $score, hours $hours, best 0, new record$/Results B1: score S, hours H, best 0, new record/" \
    -e "s/^UILevel: survival results, kill score $kills, hours $hours$/UILevel: survival results, kill score K, hours H/" \
    -e "s/^Level over B1: hours $hours, waves 0, gold $gold, kills 1$/Level over B1: hours H/" >"$work/end"
{
  echo 'UILevel: the boss is dead; the results open in 8 s'
  if [ "$ending" = countdown ]; then
    printf 'UILevel: boss countdown %s\n' 5 4 3 2 1
  else
    printf '%s\n' 'UILevel: the pause menu opens'
  fi
  echo 'UILevel: time scale 0'
  [ "$ending" = countdown ] || printf '%s\n' 'LevelOptions: opened' 'LevelOptions: quit to the results'
  cat <<'LINES'
Level over B1: hours H
UILevel: survival results, kill score K, hours H
Results B1: score S, hours H, best 0, new record
Results left: to the main city
Loaded scene 2 Loading
Loaded scene 3 MainCity
LINES
} >"$work/expected"
diff "$work/expected" "$work/end" >&2 || fail "the end of the level differs from the expected lines (above; K, H, S: $kills, $hours, $score)"
[ "$score" -le 4999 ] || fail "a score of $score: this run should stay below the reward"
grep -q 'the results are already open\|Results already shown' "$log" && fail "a second call for the results"

# The best score and hours stored; no reward paid, only the gold picked up.
records=$("$prefs_set" "$work/data/prefs.db" --get B1Score B1Hour Gold | tr '\n' ' ')
[ "$records" = "B1Score=$score B1Hour=$hours Gold=$((500 + gold)) " ] || fail "the records read: $records"

[ "$failed" -eq 0 ] || exit 1
echo "modes_boss ($ending): the boss killed, results of score $score once, back in the main city"
