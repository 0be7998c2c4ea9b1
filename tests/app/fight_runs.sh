#!/bin/sh
# --fight with what it cannot use: each case of the table ends its run with
# its status (0: the run goes on to its last frame; 1: a bad script stops it
# before frame 1) and one error naming what was wrong.
#   fight_runs.sh <duskfront>
set -u
exe=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/duskfront-fight.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0
printf '30 key-down W\n40 fire\n' >"$work/bad.input"
while IFS='|' read -r name want args expected; do
  [ -n "$name" ] || continue
  rm -rf "$work/data" && mkdir "$work/data"
  # shellcheck disable=SC2086
  (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --headless --frames 900 --data-dir "$work/data" $args 2>"$work/stderr")
  status=$?
  log=$work/data/duskfront.log
  if [ "$status" -ne "$want" ]; then
    echo "fight_runs: $name: the run exited with $status" >&2
    failures=$((failures + 1))
  elif [ "$(grep -c -F "$expected" "$log")" -ne 1 ]; then
    echo "fight_runs: $name: no one error \"$expected\"; the log says:" >&2
    grep '^\[error\]' "$log" >&2
    failures=$((failures + 1))
  fi
done <<'TABLE'
unknown scene|0|--fight NoSuchYard|[error] FightAid: the build table has no scene "NoSuchYard"; the run stays in the main city
unknown role|0|--fight RoleYard --fight-role C99999|[error] UILevel.InitRolePrefabs: the role "C99999" has no template "Role\Prefabs\C99999"
unknown game mode|0|--fight RoleYard --fight-mode Arcade|[error] FightAid: there is no game mode "Arcade" (Film, Survival, Defense, Wifi, Wifi_Survival, Wifi_Defense, BossChallenge); the fight keeps its mode Wifi
enemies without a spawner|0|--fight RoleYard --fight-enemies 30001:2|[error] FightAid: the scene RoleYard has no EnemyFactoryManager; no enemies are spawned
unknown monster|0|--fight EnemyField --fight-enemies 99999:1,30001:1|[error] FightAid: the monster "99999" has no row in the monster table; it is left out
malformed seed|0|--fight RoleYard --seed x1|[error] --seed needs a whole number from 0 to 2147483647, not "x1"; the fixed seed stays
hour out of range|0|--fight RoleYard --hour 25|[error] --hour needs an hour from 0 to 23, not "25"; the clock starts at the level's own hour
unknown level id|0|--fight F99999|[error] FightAid: the build table has no scene "F99999"; the run stays in the main city
unknown script event|1|--fight RoleYard --input bad.input|bad.input:2: unknown event "fire"
TABLE
[ "$failures" -eq 0 ]
