#!/bin/sh
# A story mission played to its results and back to the main city, headless:
# duskfront --fight F10011 --seed 1 --god replays tests/level/level_film.input
# (the invincible role opens the mission's three crates) and then
# tests/hud/modes_film.input (a tap on the results' leave button). The
# player starts with 100 gems. This check reads the win, its slow motion, the
# countdown and the results in order, the results' figures, the records they
# store, and the way back to the main city.
#   modes_film.sh <duskfront> <prefs_set> <walk script> <leave script>
set -u
exe=$1
prefs_set=$2
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder film-results
cat "$3" "$4" >"$work/film.input"
headless_records modes_film "$exe" "$prefs_set" Gem=100
headless_run modes_film "$exe" 9900 --fight F10011 --seed 1 --god --input "$work/film.input"

failed=0
fail() {
  echo "modes_film: $*" >&2
  failed=1
}
log=$work/data/duskfront.log
lines=$work/lines
grep -E '^\[log\] (UILevel: |Film F10011: |Level over |Results|Loaded scene )' "$log" | sed 's/^\[log\] //' >"$lines"

grep -qx 'UILevel: film set-up of F10011' "$lines" || fail "F10011 was not set up as a story mission"
# From the last crate on: the win in slow motion (0.2 for a scaled second),
# the countdown at full speed, the results with time stopped, a first clear
# with every rating line met (3 stars: progress 4, 80 gems), then the leave.
sed -n '/^Film F10011: crate 3 of 3 opened$/,$p' "$lines" >"$work/end"
cat >"$work/expected" <<'LINES'
Film F10011: crate 3 of 3 opened
Film F10011: won by kills or crates, results after the countdown
UILevel: the story mission is won
UILevel: time scale 0.2
UILevel: time scale 1
Film F10011: countdown over, results open
UILevel: time scale 0
Level over F10011: hours 4, waves 0, gold 0, kills 0
UILevel: story results, won, kills 0
Results F10011: won, 3 stars, progress 4, pays 80 gems
Results pay 80 gems for Film_F10011
Results left: to the main city
Loaded scene 2 Loading
Loaded scene 3 MainCity
LINES
diff "$work/expected" "$work/end" >&2 || fail "the end of the mission differs from the expected lines (above)"
[ "$(grep -c '^Level over ' "$lines")" -eq 1 ] || fail "the end line was not written once"
[ "$(grep -c '^\[log\] 结束游戏$' "$log")" -eq 1 ] || fail "the story results did not open once"

# The first clear: the mission's grade (3 stars + 1), the next mission opened,
# the mission count raised and the gems paid.
records=$("$prefs_set" "$work/data/prefs.db" --get F10011 F10012 S_MaxFilm Gem | tr '\n' ' ')
[ "$records" = "F10011=4 F10012=1 S_MaxFilm=2 Gem=180 " ] || fail "the records read: $records"

[ "$failed" -eq 0 ] || exit 1
echo "modes_film: F10011 won, its results paid and stored once, back in the main city"
