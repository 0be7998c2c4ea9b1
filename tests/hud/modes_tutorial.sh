#!/bin/sh
# The tutorial quit, headless: duskfront --fight 1000 (a player who has not
# played yet, with 250 gold) replays tests/hud/modes_tutorial.input: a walk,
# then the pause menu's quit during the first lesson. The tutorial has no
# results: this check reads the way straight back to the main city (with
# the time scale the pause stopped set going again, or the loading screen
# never ends) and that nothing was stored: no finished tutorial, no supplies,
# no starting gold.
#   modes_tutorial.sh <duskfront> <prefs_set> <script>
set -u
exe=$1
prefs_set=$2
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder tutorial-quit
headless_records modes_tutorial "$exe" "$prefs_set" Gold=250
headless_run modes_tutorial "$exe" 1900 --fight 1000 --seed 1 --input "$3"

failed=0
fail() {
  echo "modes_tutorial: $*" >&2
  failed=1
}
log=$work/data/duskfront.log
lines=$work/lines
grep -E '^\[log\] (UILevel: |LevelOptions: (opened|quit)|Tutorial |Level over |Results|开始结算|Loaded scene )' "$log" |
  sed 's/^\[log\] //' >"$lines"

grep -qx 'UILevel: tutorial set-up' "$lines" || fail "the tutorial was not set up"
! grep -q "the level clock's hour lasts" "$log" || fail "the lamp was set up before the tutorial's clock"
# The walk with W, which never touches the stick, ends the move lesson.
grep -qx '\[log\] Tutorial: first move' "$log" || fail "the walk did not end the move lesson"
sed -n '/^Tutorial step 0$/,$p' "$lines" >"$work/end"
cat >"$work/expected" <<'LINES'
Tutorial step 0
UILevel: the pause menu opens
UILevel: time scale 0
LevelOptions: opened
LevelOptions: quit to the results
UILevel: the tutorial is left; back to the main city
Level over 1000: hours 0, waves 0, gold 0, kills 0
Loaded scene 2 Loading
Loaded scene 3 MainCity
LINES
diff "$work/expected" "$work/end" >&2 || fail "the quit differs from the expected lines (above)"

records=$("$prefs_set" "$work/data/prefs.db" --get IsFristGame Gold | tr '\n' ' ')
[ "$records" = "IsFristGame=0 Gold=250 " ] || fail "the records read: $records"
for key in Ach_FinshTeach 30001Num 30007Num 30004Num; do
  "$prefs_set" "$work/data/prefs.db" --get "$key" | grep -qx "$key absent" || fail "$key was stored"
done

[ "$failed" -eq 0 ] || exit 1
echo "modes_tutorial: the quit went straight to the main city, storing nothing"
