#!/bin/sh
# The tutorial, headless: duskfront --fight 1000 (a player who has not played
# yet: "IsFristGame" 0) walks the role straight down the tutorial path with W
# held, through the nine step triggers, and this check reads the steps in the
# log, the records the tutorial leaves and the change to the main city.
#   level_tutorial.sh <duskfront> <prefs_set>
set -u
exe=$1
prefs_set=$2
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder tutorial
printf '# Walks the tutorial path to its end.\n1 key-down W\n' >"$work/walk.input"
headless_run level_tutorial "$exe" 4000 --fight 1000 --seed 1 --input "$work/walk.input"

failed=0
fail() {
  echo "level_tutorial: $*" >&2
  failed=1
}
log=$work/data/duskfront.log
grep -qx '\[log\] UILevel: tutorial set-up' "$log" || fail "the tutorial was not set up"

# The nine steps, each once, in path order.
steps=$(grep -E '^\[log\] Tutorial step [0-9]+$' "$log" | sed 's/.* //' | tr '\n' ' ')
[ "$steps" = "0 1 2 3 4 5 6 7 8 " ] || fail "the steps came as: $steps"

# Then the main city: the records first, the change after.
finished=$(grep -n '^\[log\] Tutorial finished, to the main city$' "$log" | head -n 1 | cut -d: -f1)
city=$(grep -n '^\[log\] Loaded scene 3 MainCity$' "$log" | tail -n 1 | cut -d: -f1)
[ -n "$finished" ] || fail "the tutorial did not finish"
[ -n "$finished" ] && [ -n "$city" ] && [ "$city" -gt "$finished" ] || fail "no change to the main city after the tutorial"

records=$("$prefs_set" "$work/data/prefs.db" --get IsFristGame Ach_FinshTeach 30001Num 30007Num 30004Num | tr '\n' ' ')
[ "$records" = "IsFristGame=1 Ach_FinshTeach=1 30001Num=4 30007Num=4 30004Num=4 " ] ||
  fail "the records read: $records"
grep -q '^\[log\] Level over 1000: ' "$log" || fail "no end line"

[ "$failed" -eq 0 ] || exit 1
echo "level_tutorial: the nine steps, the records and the main city as expected"
