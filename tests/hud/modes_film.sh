#!/bin/sh
# A story mission played to its results and back to the main city, headless,
# on F10011 (open three crates) with a player who has 100 gems:
#   won   duskfront --fight F10011 --seed 1 --god replays the scripts given
#         one after the other: tests/level/level_film.input (the invincible
#         role opens the three crates) and tests/hud/modes_film.input (taps
#         on the results' double reward and leave buttons);
#   lost  duskfront --fight F10011 --seed 1 replays the script given,
#         tests/hud/modes_film_loss.input: the role falls to a zombie and
#         lets the revive offer run out.
# This check reads the end of the mission in order (the win, its slow
# motion, the countdown; or the death and the offer), the results' figures,
# the records they store, and the way back to the main city.
#   modes_film.sh <duskfront> <prefs_set> won|lost <script>...
set -u
exe=$1
prefs_set=$2
ending=$3
shift 3
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder "film-$ending"
cat "$@" >"$work/film.input"
headless_records modes_film "$exe" "$prefs_set" Gem=100
if [ "$ending" = won ]; then
  headless_run modes_film "$exe" 9900 --fight F10011 --seed 1 --god --input "$work/film.input"
else
  headless_run modes_film "$exe" 4700 --fight F10011 --seed 1 --input "$work/film.input"
fi

failed=0
fail() {
  echo "modes_film ($ending): $*" >&2
  failed=1
}
log=$work/data/duskfront.log
lines=$work/lines
grep -E '^\[log\] (UILevel: |Film F10011: |Revive |Level over |Results|Loaded scene )' "$log" | sed 's/^\[log\] //' >"$lines"

grep -qx 'UILevel: film set-up of F10011' "$lines" || fail "F10011 was not set up as a story mission"
if [ "$ending" = won ]; then
  # From the last crate on: the win in slow motion (0.2 for a scaled
  # second), the countdown at full speed, the results with time stopped, a
  # first clear with both rated lines met (no death, no drug: 3 stars,
  # progress 4, 80 gems), the double reward paying once for two taps,
  # then the leave.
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
Results double reward: video shown
Results double reward: video shown
Results pay 80 gems for DoubleReward_F10011
Results left: to the main city
Loaded scene 2 Loading
Loaded scene 3 MainCity
LINES
  # The first clear: the grade (3 stars + 1), the next mission opened, the
  # mission count raised and the gems paid twice (reward, double reward).
  stored="F10011=4 F10012=1 S_MaxFilm=2 Gem=260 S_DoubleReward=1 "
else
  # From the death on: its slow motion, the offer with time stopped, the
  # offer's end, the failed mission, the leave.
  sed -n '/^UILevel: the player died/,$p' "$lines" >"$work/end"
  cat >"$work/expected" <<'LINES'
UILevel: the player died (cause 0)
UILevel: time scale 0.2
UILevel: time scale 0
UILevel: the revive offer opens
Revive offer: 100 gems or a video, 10 s
Revive panel closed: results
Level over F10011: hours 1, waves 0, gold 0, kills 0
UILevel: story results, not won, kills 0
Results F10011: mission failed
Results left: to the main city
Loaded scene 2 Loading
Loaded scene 3 MainCity
LINES
  # Nothing cleared, opened or paid; the revive's price not taken.
  stored="F10011=1 F10012=absent S_MaxFilm=1 Gem=100 S_DoubleReward=absent "
fi
diff "$work/expected" "$work/end" >&2 || fail "the end of the mission differs from the expected lines (above)"
[ "$(grep -c '^Level over ' "$lines")" -eq 1 ] || fail "the end line was not written once"
[ "$(grep -c '^\[log\] 结束游戏$' "$log")" -eq 1 ] || fail "the story results did not open once"

records=$("$prefs_set" "$work/data/prefs.db" --get F10011 F10012 S_MaxFilm Gem S_DoubleReward | sed 's/ absent$/=absent/' | tr '\n' ' ')
[ "$records" = "$stored" ] || fail "the records read: $records"

[ "$failed" -eq 0 ] || exit 1
echo "modes_film ($ending): F10011's results shown and stored once, back in the main city"
