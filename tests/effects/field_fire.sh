#!/bin/sh
# The enemy field under fire, headless: duskfront --fight EnemyField sends a
# group of twelve 30001 at the role C10001, which replays
# tests/effects/field_fire.input: WUZI fired at the oil barrel OilWest, the
# west wall, the metal crate and across the group, then fire let go for the
# last seconds. The hub spy logs the shots, the camera shakes, the enemies'
# hits, the barrels' blasts and the effect copies out of their pools, and
# this check reads those lines (and the trace of where everyone stands). WUZI and DBS are at level 5: a first short
# run writes the first-run records, then prefs_set stores the levels.
#   field_fire.sh <duskfront> <prefs_set> <script> <assets> [frames]
# <assets> is the build's assets folder (the weapon effect templates).
set -u
exe=$1
prefs_set=$2
script=$3
assets=$4
frames=${5:-2400}
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder fire
headless_records field_fire "$exe" "$prefs_set" WUZI=5 DBS=5
headless_run field_fire "$exe" "$frames" --fight EnemyField --fight-role C10001 --fight-weapons WUZI,DBS \
  --fight-enemies 30001:12 --input "$script" --fight-trace

failed=0
fail() {
  echo "field_fire: $*" >&2
  failed=1
}
log=$work/data/duskfront.log
count() { grep -c -e "$1" "$work/spy"; }

grep -qxF "[log] FightAid: into the fight scene EnemyField with C10001, WUZI and DBS" "$log" ||
  fail "the fight did not start with C10001, WUZI and DBS"

# Every WUZI shot shakes the view by the effect template's own amount
# (selfShakeTime, selfShakeValue) at the role, and the first-person camera
# hears it: the hub never finds the shake without a listener.
shots=$(count ' UpdateShotCD WUZI ')
[ "$shots" -gt 20 ] || fail "only $shots WUZI shots"
effect=$assets/Effect/Weapon/WUZIEffect.prefab
shake_time=$(grep -o '"selfShakeTime": *[0-9.]*' "$effect" | head -n 1 | sed 's/.*: *//')
shake_value=$(grep -o '"selfShakeValue": *[0-9.]*' "$effect" | head -n 1 | sed 's/.*: *//')
own=$(awk -v t="$shake_time" -v v="$shake_value" '$2 == "shake" && $3 + 0 == t + 0 && $4 + 0 == v + 0 &&
    $6 == "(0.0," && $8 == "-30.0)" { n++ } END { print n + 0 }' "$work/spy")
[ "$own" -eq "$shots" ] || fail "$own shakes of $shake_time s, $shake_value at the role for $shots WUZI shots"
! grep -q 'ShakeCamera_0f_1f is not Registered' "$log" || fail "a camera shake found no listener"

# The barrel shot at blows up once; the other one, never aimed at, stands.
[ "$(count ' oil OilWest blew up$')" -eq 1 ] || fail "OilWest did not blow up exactly once"
[ "$(count ' oil OilEast blew up$')" -eq 0 ] || fail "OilEast blew up"

# The group is hit: every hit takes hp off, and the hp left goes down.
hits=$(count ' hit 30001 ')
[ "$hits" -gt 0 ] || fail "no 30001 was hit"
bad=$(awk '$2 == "hit" && ($6 <= 0 || (($4 in left) && $8 >= left[$4])) { printf "%s ", $0 } $2 == "hit" { left[$4] = $8 }' \
  "$work/spy")
[ -z "$bad" ] || fail "hits that took nothing off: $bad"

# WUZI's copies were out, and at the end every copy of every effect pool is
# back in it.
[ "$(awk '$2 == "effects" && $3 == "WUZIEffect" && $5 > 0' "$work/spy" | wc -l)" -gt 0 ] ||
  fail "no WUZIEffect copy was ever out"
out=$(awk '$2 == "effects" { last[$3] = $5 } END { for (p in last) if (last[p] != 0) printf "%s %s ", p, last[p] }' \
  "$work/spy")
[ -z "$out" ] || fail "effect copies still out at the end: $out"

# The trace lists, every frame, the eyes (at the birth point, 1.6 m up, at
# first) and each live enemy: name, creation number, place and hp.
traced=$(awk '$2 == "trace" && $3 == "eye" && $4 == "0.000" && $5 == "-30.000" && NF == 9 + 6 * 12 &&
    $11 == "30001" && $12 ~ /^[0-9]+$/ && $15 == 120' "$work/spy" | wc -l)
[ "$traced" -gt 0 ] || fail "no trace line with the twelve 30001 while the role stood at the birth point"

# No effect template was found lacking.
! grep '^\[error\]' "$log" | grep -q 'Effect' || fail "an effect logged an error"
[ "$failed" -eq 0 ] || exit 1
echo "field_fire: every rule held"
