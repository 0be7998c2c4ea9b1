#!/bin/sh
# --fight by level id, played headless: each level of the table is set up by
# the level root in its mode and logs its set-up line; the survival map's
# clock starts at --hour with its start passes and counts its first hours.
#   root_fight_levels.sh <duskfront>
set -u
exe=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/duskfront-levels.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0
while IFS='|' read -r level frames args lines; do
  [ -n "$level" ] || continue
  rm -rf "$work/data" && mkdir "$work/data"
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --headless --frames "$frames" --data-dir "$work/data" \
    --fight "$level" $args 2>"$work/stderr"
  status=$?
  log=$work/data/duskfront.log
  if [ "$status" -ne 0 ]; then
    echo "root_fight_levels: $level: the run exited with $status" >&2
    failures=$((failures + 1))
    continue
  fi
  # Each expected line once, in order.
  echo "$lines" | tr ';' '\n' >"$work/expected"
  grep -F -x -f "$work/expected" "$log" | sed 's/^\[log\] //' >"$work/seen"
  sed 's/^\[log\] //' "$work/expected" >"$work/wanted"
  if ! diff -u "$work/wanted" "$work/seen"; then
    echo "root_fight_levels: $level: the set-up lines differ" >&2
    failures=$((failures + 1))
  fi
done <<'TABLE'
1001|3200|--hour 6 --seed 3|[log] UILevel: survival set-up of 1001;[log] Start pass 1001: hour 6;[log] Hour 1: 7
2001|600||[log] UILevel: defence set-up of 2001
F10011|600||[log] UILevel: film set-up of F10011
B1|600||[log] UILevel: boss challenge set-up of B1
1000|600||[log] UILevel: tutorial set-up
Net1004|600||[log] UILevel: network survival set-up of Net1004, first half;[log] 第二段线程开启;[log] Start pass Net1004: hour 8
TABLE
[ "$failures" -eq 0 ]
