#!/bin/sh
# The enemy field, hunted headless: duskfront --fight EnemyField sends two
# waves of the five enemy kinds at the role C10001, which replays
# tests/enemies/field.input and shoots them all; the hub spy logs what the
# enemies and the role do, and this check reads those lines. The role is a
# player's who has raised M134 and DBS to level 5: a first short run writes
# the first-run records, then prefs_set (tests/support/prefs_set.cpp) stores
# those two levels through the store.
#   enemy_field_hunt.sh <duskfront> <prefs_set> <script> <assets> [frames]
# <assets> is the build's assets folder (the enemy templates' skills). Every
# line the spy logged and every error is shown; each rule that does not hold
# is named.
set -u
exe=$1
prefs_set=$2
script=$3
assets=$4
frames=${5:-10500}
enemies="30001:4,40009:4,40017:4,40015:4,30006:4"
waves=2
monsters=content/Configs/Monsters.csv
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder field
headless_records enemy_field_hunt "$exe" "$prefs_set" M134=5 DBS=5
headless_run enemy_field_hunt "$exe" "$frames" --fight EnemyField --fight-role C10001 --fight-weapons M134,DBS \
  --fight-enemies "$enemies" --fight-waves "$waves" --input "$script"

failed=0
fail() {
  echo "enemy_field_hunt: $*" >&2
  failed=1
}
count() { grep -c -e "$1" "$work/spy"; }
# A column of a monster's row, by the column's name.
column() {
  awk -F, -v name="$1" -v col="$2" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == col) c = i; next }
    $2 == name { print $c; exit }' "$monsters"
}

# The run: the fight scene in Survival with the role C10001, whose M134 is
# at level 5 (its first shot leaves 279 of the clip's 280); the script's
# aims follow the enemies of the seeded run.
for text in "FightAid: into the fight scene EnemyField with C10001, M134 and DBS" \
    "FightAid: the game's random source is seeded with 7" "FightAid: the game mode is Survival" \
    "FightAid: the role C10001 stands in EnemyField"; do
  grep -qxF "[log] $text" "$work/data/duskfront.log" || fail "the log has no line \"$text\""
done
grep -q ' UpdateShotCD M134 279/' "$work/spy" || fail "M134 did not come at level 5 (no shot left 279 in its clip)"

# Every spawn is on a spot of a born point of content/Tests/EnemyField.scene
# (BornWest, BornCentre, BornEast, BornFar, each with spots 1.5 apart).
spots="-11.5,-15 -10.0,-15 -8.5,-15 -1.5,-14 0.0,-14 1.5,-14 8.5,-15 10.0,-15 11.5,-15 -1.5,-10 0.0,-10 1.5,-10"
off=$(awk -v spots="$spots" '$2 == "enemy" && $3 == "spawned" {
    x = $6; z = $8; gsub(/[(,]/, "", x); gsub(/[),]/, "", z); x += 0; z += 0
    n = split(spots, s, " "); hit = 0
    for (i = 1; i <= n; i++) { split(s[i], p, ","); if ((x - p[1]) ^ 2 + (z - p[2]) ^ 2 < 0.01) hit = 1 }
    if (!hit) printf "%s at (%s, %s) ", $4, x, z }' "$work/spy")
[ -z "$off" ] || fail "enemies spawned off the born points: $off"

# Every enemy died on the floor of the field, outside its walls and every
# crate of the scene (centre x, z and half sizes): the chase went round them.
crates="-6,-23,1,1 -2,-24,0.75,0.75 3,-22,1,1 7,-24,0.75,0.75 0,-18,3,0.5 -12,-19,1,1 12,-19,1,1 -4,-8,1.5,1"
inside=$(awk -v crates="$crates" '$2 == "enemy" && $3 == "Drop" {
    x = $6; z = $8; gsub(/[(,]/, "", x); gsub(/[),]/, "", z); x += 0; z += 0
    bad = x < -40 || x > 40 || z < -40 || z > 40
    n = split(crates, c, " ")
    for (i = 1; i <= n; i++) { split(c[i], b, ","); if ((x - b[1]) ^ 2 < b[3] ^ 2 && (z - b[2]) ^ 2 < b[4] ^ 2) bad = 1 }
    if (bad) printf "%s at (%s, %s) ", $4, x, z }' "$work/spy")
[ -z "$inside" ] || fail "enemies died inside a wall or crate: $inside"

# The waves, in order; each ends with the live list empty again.
at=0
for wave in $(seq 1 "$waves"); do
  for text in "wave $wave start 20 enemies" "wave $wave end"; do
    found=$(awk -v from="$at" -v text="$text" 'NR > from && $0 ~ (" " text "$") { print NR; exit }' "$work/spy")
    if [ -z "$found" ]; then
      fail "\"$text\" did not come after spy line $at"
      break 2
    fi
    at=$found
  done
  last=$(awk -v to="$at" 'NR < to && $2 == "EnemyMgr" { n = $4 } END { print n }' "$work/spy")
  [ "$last" = "0" ] || fail "wave $wave ended with EnemyMgr at \"$last\", not 0"
done

# The second wave reuses the first wave's bodies: no new copy.
made=$(awk '/ wave 2 start / { on = 1 } / wave 2 end$/ { on = 0 } on && / new copy / { n++ } END { print n + 0 }' "$work/spy")
[ "$made" -eq 0 ] || fail "the second wave made $made new copies"

# Each kind: every enemy spawned, found the role and died once (Drop), its
# removal began (Dead), its kill was stored, its body was back in its pool
# 4 s after its death (3 s for a self-destructing kind); the kind hurt the
# role with the damage of one of its skills (multiple x Power, truncated)
# or of its launcher's shots (Power).
for pair in $(echo "$enemies" | tr ',' ' '); do
  name=${pair%%:*}
  kills=$((${pair#*:} * waves))
  for what in "enemy spawned $name at" "enemy found the role $name\$" "enemy Drop $name at" "enemy Dead $name\$" \
      "enemy back in pool $name "; do
    n=$(count " $what")
    [ "$n" -eq "$kills" ] || fail "$name: $n lines \"$what\", not $kills"
  done
  stored=$(awk -v key="${name}Num" '$2 == "stored" && $3 == key { n = $4 } END { print n + 0 }' "$work/spy")
  [ "$stored" -eq "$kills" ] || fail "$name: the store holds ${name}Num $stored, not $kills"
  sink=4
  [ "$(column "$name" IsSelfBoom)" = "1" ] && sink=3
  late=$(awk -v name="$name" -v sink="$sink" '$2 == "enemy" && $3 == "back" && $6 == name {
      if ($7 < sink - 0.01 || $7 > sink + 0.15) printf "%s ", $7 }' "$work/spy")
  [ -z "$late" ] || fail "$name: bodies back in their pool after $late s, not $sink s"
  power=$(column "$name" Power)
  template=$assets/Enemy/Prefabs/$name.prefab
  allowed=$(grep -o '"multiple": *[0-9.]*' "$template" 2>/dev/null | sed 's/.*: *//' |
    awk -v p="$power" '{ printf "%d %d ", $1 * p, $1 * p + 0.0001 }')
  allowed="$allowed$power"
  hits=$(awk -v name="$name" '$2 == "role" && $3 == "DoDamage" && $4 == name { printf "%s ", $5 }' "$work/spy")
  [ -n "$hits" ] || fail "$name never hurt the role"
  for hit in $hits; do
    case " $allowed " in
      *" $hit "*) ;;
      *) fail "$name hurt the role by $hit, not one of its skills' damages ($allowed)" ;;
    esac
  done
done
[ "$failed" -eq 0 ] || exit 1
echo "enemy_field_hunt: every rule held"
