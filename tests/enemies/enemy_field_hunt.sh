#!/bin/sh
# The enemy field, hunted headless: duskfront --fight EnemyField sends two
# waves of the five enemy kinds at the role C10001, which replays
# tests/enemies/field.input and shoots them all; the hub spy logs what the
# enemies and the role do, and this check reads those lines. The role is a
# player's who has raised M134 and DBS to level 5: a first short run writes
# the first-run records, then the store gets those two levels.
#   enemy_field_hunt.sh <duskfront> <script> <assets> [frames]
# <assets> is the build's assets folder (the enemy templates' skills). Every
# line the spy logged and every error is shown; each rule that does not hold
# is named.
set -u
exe=$1
script=$2
assets=$3
frames=${4:-30000}
enemies="30001:4,40009:4,40017:4,40015:4,30006:4"
waves=2
monsters=content/Configs/Monsters.csv
work=$(mktemp -d "${TMPDIR:-/tmp}/duskfront-field.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
log=$work/data/duskfront.log
mkdir "$work/data"
env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --headless --frames 60 --data-dir "$work/data" 2>"$work/stderr" ||
  { echo "enemy_field_hunt: the first run failed" >&2; exit 1; }
python3 - "$work/data/prefs.db" <<'PY' || { echo "enemy_field_hunt: the weapon levels were not stored" >&2; exit 1; }
import sqlite3, sys
store = sqlite3.connect(sys.argv[1])
for weapon in ("M134", "DBS"):
    store.execute("insert or replace into prefs(key, type, value) values (?, 0, 5)", (weapon,))
store.commit()
PY
rm -f "$log"
env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --headless --frames "$frames" --data-dir "$work/data" \
  --fight EnemyField --fight-role C10001 --fight-weapons M134,DBS --fight-enemies "$enemies" \
  --fight-waves "$waves" --input "$script" 2>"$work/stderr"
status=$?
grep -F 'HubSpy: ' "$log" | sed 's/^\[log\] HubSpy: //' >"$work/spy"
echo "--- the spy's lines ($(wc -l <"$work/spy")):"
cat "$work/spy"
echo "--- errors:"
grep '^\[error\]' "$log"
echo "---"
[ "$status" -eq 0 ] || { echo "enemy_field_hunt: the run exited with $status" >&2; exit 1; }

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
