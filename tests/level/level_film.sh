#!/bin/sh
# A story mission won, headless: duskfront --fight F10011 --seed 1 --god
# (open three supply crates on map 1001) replays tests/level/level_film.input,
# which walks the invincible role to each crate and waits in its zone, and
# this check reads the mission's lines: the three crates opened in turn, the
# win, the countdown and the results, and the level's end line.
#   level_film.sh <duskfront> <script>
set -u
exe=$1
script=$2
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder film
headless_run level_film "$exe" 9900 --fight F10011 --seed 1 --god --input "$script"

failed=0
fail() {
  echo "level_film: $*" >&2
  failed=1
}
log=$work/data/duskfront.log
lines=$work/lines
grep -E '^\[log\] (UILevel: |Film F10011: |Level over )' "$log" | sed 's/^\[log\] //' >"$lines"

grep -qx 'UILevel: film set-up of F10011' "$lines" || fail "F10011 was not set up as a story mission"
opened=$(grep -E '^Film F10011: crate [0-9]+ of 3 opened$' "$lines" | sed 's/.*crate \([0-9]*\) of.*/\1/' | tr '\n' ' ')
[ "$opened" = "1 2 3 " ] || fail "the crates opened as: $opened"
# The win after the third crate, then the countdown, then the results.
order=$(grep -E '^Film F10011: (crate 3 of 3 opened|won by kills or crates|countdown over)' "$lines" | cut -c14- | tr '\n' '|')
[ "$order" = "crate 3 of 3 opened|won by kills or crates, results after the countdown|countdown over, results open|" ] ||
  fail "the win came as: $order"
grep -q '^Level over F10011: ' "$lines" || fail "no end line"

[ "$failed" -eq 0 ] || exit 1
echo "level_film: F10011 won by its three crates"
