#!/bin/sh
# The look control, played headless in the role yard: duskfront --fight
# RoleYard replays tests/hud/look.input and the hub spy logs the role's view
# each time it settles; this check reads those lines in order.
#   look_play.sh <duskfront> <script>
set -u
exe=$1
script=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/duskfront-look.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --headless --frames 2400 --data-dir "$work/data" \
  --fight RoleYard --input "$script" 2>"$work/stderr"
status=$?
grep -F 'HubSpy: ' "$work/data/duskfront.log" | sed 's/^\[log\] HubSpy: [0-9]* //' >"$work/spy"
grep -E '^role view|^UpdateShotCD' "$work/spy" >"$work/seen"
echo "--- the view and the shots, as the spy logged them:"
cat "$work/seen"
[ "$status" -eq 0 ] || { echo "look_play: the run exited with $status" >&2; exit 1; }

# The press on the fire button fires at once and the held drag fires again
# while it turns the view; the move stick's drag adds no view line.
cat >"$work/expected" <<'LINES'
role view yaw 20.0 pitch 0.0
role view yaw 20.0 pitch 350.0
role view yaw 10.0 pitch 10.0
UpdateShotCD WUZI 29/150
UpdateShotCD WUZI 28/150
role view yaw 0.0 pitch 10.0
role view yaw 0.0 pitch 45.0
LINES
if ! diff -u "$work/expected" "$work/seen"; then
  echo "look_play: the view did not turn as the script drags it" >&2
  exit 1
fi
