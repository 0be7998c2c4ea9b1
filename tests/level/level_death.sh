#!/bin/sh
# A death on 1001, headless: duskfront --fight 1001 --seed 1 without --god
# walks the role from the birth point east along the z = -150 road (yaw 45:
# W and D together) to the zombies standing about 70 m away, and stands
# there until they have beaten it down. This check reads the blows the role
# took and its death from the hub spy's lines, the level's end line, and
# the death records the role leaves in the preference store.
#   level_death.sh <duskfront> <prefs_set>
set -u
exe=$1
prefs_set=$2
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder death
# 900 frames at 4.05 m/s bring the role within the zombies' 18 m search.
printf '# Walks east to the zombies, then stands.\n1 key-down W\n1 key-down D\n900 key-up W\n900 key-up D\n' \
  >"$work/walk.input"
headless_run level_death "$exe" 3600 --fight 1001 --seed 1 --input "$work/walk.input"

failed=0
fail() {
  echo "level_death: $*" >&2
  failed=1
}
log=$work/data/duskfront.log
spy=$work/spy
grep -qx '\[log\] UILevel: survival set-up of 1001' "$log" || fail "1001 was not set up as a survival level"

# The role falls once, of a monster's blows (cause 0), after taking more
# than one: a crowd that hits once and then only stands by never kills it.
[ "$(grep -c '^[0-9]* DeadIng_0i ' "$spy")" -eq 1 ] || fail "the role did not fall exactly once"
grep -q '^[0-9]* DeadIng_0i 0$' "$spy" || fail "the role's fall has not cause 0"
blows=$(awk '/ DeadIng_0i / { exit } / role DoDamage / { n++ } END { print n + 0 }' "$spy")
[ "$blows" -gt 1 ] || fail "$blows blows before the fall"
# The last blow took the role to 0 or below; its monster is the killer.
last=$(awk '/ DeadIng_0i / { exit } / role DoDamage / { line = $0 } END { print line }' "$spy")
killer=$(printf '%s\n' "$last" | awk '{ print $4 }')
hp=$(printf '%s\n' "$last" | awk '{ print $7 }')
[ -n "$hp" ] && [ "$hp" -le 0 ] || fail "the last blow before the fall ($last) did not end the role"
case $killer in
  3[0-9][0-9][0-9][0-9]) ;;
  *) fail "the last blow came from \"$killer\", not a zombie" ;;
esac

# The end line, once, with the hours the clock ticked before the fall.
over=$(grep '^\[log\] Level over 1001: ' "$log")
[ "$(printf '%s\n' "$over" | grep -c .)" -eq 1 ] || fail "not exactly one end line"
hours=$(grep -c '^\[log\] Hour [0-9]*: ' "$log")
printf '%s\n' "$over" | grep -Eq "^\[log\] Level over 1001: hours $hours, waves 0, gold [0-9]+, kills 0\$" ||
  fail "the end line reads: $over ($hours hour ticks)"

# The records: one death, and one by the killer's kind.
records=$("$prefs_set" "$work/data/prefs.db" --get DeadNumber "${killer}Kill" | tr '\n' ' ')
[ "$records" = "DeadNumber=1 ${killer}Kill=1 " ] || fail "the records read: $records"

[ "$failed" -eq 0 ] || exit 1
echo "level_death: the role fell to $killer after $blows blows, with its records"
