#!/bin/sh
# The enemy field under fire, headless: duskfront --fight EnemyField sends a
# group of twelve 30001, all born at BornCentre, at the role C10001, which
# replays tests/effects/field_fire.input: a grenade thrown into the group,
# then WUZI fired at the oil barrel OilWest, the south wall, the metal crate
# and across the group, then fire let go for the last seconds. The hub spy
# logs the shots, the camera shakes, the enemies' hits and drops, the barrels'
# blasts, the sounds played and the effect copies out of their pools, and this
# check reads those lines (and the trace of where everyone stands). WUZI and
# DBS are at level 5: a first short run writes the first-run records, then
# prefs_set stores the levels.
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
  --fight-enemies 30001:12 --fight-born BornCentre --input "$script" --fight-trace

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

# The grenade, thrown 15 m straight ahead of the role at the birth point
# into the group, blows up once there and shakes the view (0.1 s, 3).
blasts=$(grep -c ' shake 0.10 3.00 at ' "$work/spy")
[ "$blasts" -eq 1 ] || fail "$blasts grenade blasts, not 1"
blast=$(awk '$2 == "shake" && $3 == "0.10" && $4 == "3.00" { print $1, $6 + 0, $8 + 0; exit }' "$work/spy")
set -- $blast
blast_frame=${1:-0} blast_x=${2:-0} blast_z=${3:-0}
awk -v x="$blast_x" -v z="$blast_z" 'BEGIN { exit !(x * x < 0.25 && (z + 15) * (z + 15) < 0.25) }' ||
  fail "the grenade blew up at ($blast_x, $blast_z), not 15 m ahead of the role at (0, -15)"

# Its blast meets the enemies within its radius (the template's dic): the
# split of the grenade control's power (GrenadeUI's prower, 200 unless the
# level view sets it) by their number (1-3: full, 4-6: 80 %, more: half)
# hits the first ten of them: the whole group of twelve stands within it,
# so exactly ten hits of half the power. The count is of the enemies'
# places; one standing just outside the radius (within twice its collider's
# 0.4 m) might be met or not, so the throw is timed so that none does. The
# oil barrels stand well clear and do not go off.
radius=$(grep -o '"dic": *[0-9.]*' "$assets/Effect/Prop/Grenade.prefab" | head -n 1 | sed 's/.*: *//')
power=$(grep -o '"prower": *[0-9]*' "$assets/Textures/UI/Prefabs/UILevel_IphoneX.prefab" | head -n 1 | sed 's/.*: *//')
power=${power:-200}
group=$(awk -v f="$blast_frame" -v x="$blast_x" -v z="$blast_z" -v r="$radius" '
  $1 == f && $2 == "trace" {
    for (i = 10; i + 4 <= NF; i += 6) {
      d = sqrt(($(i + 3) - x) ^ 2 + ($(i + 4) - z) ^ 2)
      if (d < r) { n++; hp[$(i + 2)] = $(i + 5) } else if (d < r + 0.8) edge++
    }
    for (id in hp) list = list " " id ":" hp[id]
    print n + 0, edge + 0 list; exit
  }' "$work/spy")
set -- $group
inside=${1:-0} edge=${2:-0}
shift 2 2>/dev/null
[ "$inside" -ge 12 ] || fail "only $inside enemies within the grenade's $radius m: not the group of twelve"
[ "$edge" -eq 0 ] || fail "$edge enemies at the edge of the grenade's blast"
for drum in "-20 -37" "-35 -28"; do
  awk -v d="$drum" -v x="$blast_x" -v z="$blast_z" -v r="$radius" \
    'BEGIN { split(d, p, " "); exit !(sqrt((p[1] - x) ^ 2 + (p[2] - z) ^ 2) > r + 1) }' ||
    fail "the barrel at ($drum) stands within the grenade's blast"
done
[ "$(awk -v f="$blast_frame" '$2 == "oil" && $1 >= f && $1 <= f + 31' "$work/spy" | wc -l)" -eq 0 ] ||
  fail "a barrel blew up with the grenade"
split=$(awk -v p="$power" -v n="$inside" 'BEGIN { print (n <= 3 ? p : n <= 6 ? int(p * 8 / 10) : int(p / 2)) }')
# No shot flies then (fire is let go until the aims start), so the hits of
# the blast's frame and the next (the spy sees the loss a frame later) are
# the grenade's.
blast_hits=$(awk -v f="$blast_frame" '$2 == "hit" && ($1 == f || $1 == f + 1)' "$work/spy" | wc -l)
want=$((inside < 10 ? inside : 10))
[ "$blast_hits" -eq "$want" ] || fail "$blast_hits grenade hits among $inside enemies, not $want"
wrong=$(awk -v f="$blast_frame" -v s="$split" -v list="$*" '
  BEGIN { n = split(list, e, " "); for (i = 1; i <= n; i++) { split(e[i], kv, ":"); hp[kv[1]] = kv[2] } }
  $2 == "hit" && ($1 == f || $1 == f + 1) {
    want = hp[$4] < s ? hp[$4] : s
    if (!($4 in hp) || $6 != want) printf "%s ", $0
  }' "$work/spy")
[ -z "$wrong" ] || fail "grenade hits not of its split power $split of $power: $wrong"
[ "$(awk -v f="$blast_frame" '$2 == "UpdateShotCD" && $1 >= f - 60 && $1 <= f + 1' "$work/spy" | wc -l)" -eq 0 ] ||
  fail "a shot flew with the grenade"

# Each 30001 that dies (gone from the trace of live enemies) is dropped once.
dead=$(awk '$2 == "trace" { for (i = 10; i + 4 <= NF; i += 6) if ($(i + 1) == "30001") { seen[$(i + 2)] = 1; now[$(i + 2)] = $1 } last = $1 }
  END { for (id in seen) if (now[id] != last) n++; print n + 0 }' "$work/spy")
drops=$(count ' enemy Drop 30001 ')
[ "$dead" -gt 0 ] || fail "no 30001 died"
[ "$drops" -eq "$dead" ] || fail "$drops drops for $dead dead 30001"

# The pellets' hits sound by surface: the south wall ("T_Collider"), the
# metal crate ("T_ColliderMetal") and the oil barrel OilWest sound metal,
# the enemies flesh; every impact is one of the three takes of its surface.
sounded() {
  awk -v id="$1" -v x="${2:-}" -v z="${3:-}" -v r="${4:-}" '$2 == "sound" && $3 ~ ("^SFX_Impact_" id "0[123]_pfb$") {
    px = $5; sub(/^\(/, "", px); pz = $7; sub(/\)$/, "", pz)
    if (x == "" || (px - x) ^ 2 + (pz - z) ^ 2 <= r * r) n++ } END { print n + 0 }' "$work/spy"
}
[ "$(sounded Wall 0 -40.5 20)" -gt 0 ] || fail "no pellet sounded the south wall"
[ "$(sounded Metal -4 -8 2.5)" -gt 0 ] || fail "no pellet sounded the metal crate"
[ "$(sounded Metal -20 -37 2)" -gt 0 ] || fail "no pellet sounded the oil barrel"
[ "$(sounded Flesh)" -gt 0 ] || fail "no pellet sounded an enemy"
odd=$(awk '$2 == "sound" && $3 ~ /^SFX_Impact_/ && $3 !~ /^SFX_Impact_(Wall|Metal|Flesh|Role)0[123]_pfb$/ { printf "%s ", $3 }' \
  "$work/spy")
[ -z "$odd" ] || fail "impact sounds of no surface: $odd"

# No effect template was found lacking.
! grep '^\[error\]' "$log" | grep -q 'Effect' || fail "an effect logged an error"
[ "$failed" -eq 0 ] || exit 1
echo "field_fire: every rule held"
