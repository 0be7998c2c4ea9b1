#!/bin/sh
# The pause panel on map 1001, headless: duskfront --fight 1001 --seed 1
# --god replays tests/hud/keys_pause.input, which opens the panel with a
# tap on the pause button, clicks every setting with the mouse, closes it
# with its close button (a click on its quit button as it shrinks away
# ends nothing), opens and closes it with Esc, and quits the level
# from it. This check reads the panel's log lines in order, the time scale
# and the cursor from the hub spy's lines, the survival results and the
# level's end line, and the settings stored; a second run on the same data
# folder must start with them applied.
#   keys_pause.sh <duskfront> <prefs_set> <script>
set -u
exe=$1
prefs_set=$2
script=$3
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder keys-pause
headless_run keys_pause "$exe" 1000 --fight 1001 --seed 1 --god --input "$script"

failed=0
fail() {
  echo "keys_pause: $*" >&2
  failed=1
}
log=$work/data/duskfront.log
spy=$work/spy
headless_fight_base keys_pause
# expect FROM TO LINE WHAT: the spy's LINE once in script frames FROM to TO.
expect() {
  seen=$(awk -v b="$base" -v from="$1" -v to="$2" -v line="$3" \
    '$1 >= b + from && $1 < b + to { $1 = ""; if (substr($0, 2) == line) n++ } END { print n + 0 }' "$spy")
  [ "$seen" -eq 1 ] || fail "$4: \"$3\" $seen times in frames $1-$2"
}

# The panel's lines from its first opening to the quit, in order.
sed -n 's/^\[log\] //p' "$log" |
  grep -E '^(UILevel: the pause menu|LevelOptions: |Quality: |ShowFps: )' |
  sed -n '/^UILevel: the pause menu opens$/,$p' >"$work/panel"
cat >"$work/expected" <<'LINES'
UILevel: the pause menu opens
LevelOptions: opened
ShowFps: the frame counter shows
LevelOptions: preset 0
Quality: preset 0 in the level, engine level 2
LevelOptions: preset 1
Quality: preset 1 in the level, engine level 3
LevelOptions: preset 2
Quality: preset 2 in the level, engine level 4
LevelOptions: preset 0
Quality: preset 0 in the level, engine level 2
LevelOptions: music off
LevelOptions: sound off
LevelOptions: frame rate 120
UILevel: the pause menu closes
LevelOptions: closed
LevelOptions: the panel is closing; the quit is ignored
UILevel: the pause menu opens
LevelOptions: opened
UILevel: the pause menu closes
LevelOptions: closed
UILevel: the pause menu opens
LevelOptions: opened
LevelOptions: quit to the results
LINES
diff -u "$work/expected" "$work/panel" >&2 || fail "the panel did not do what the clicks and keys ask"

# Time stops while the panel shows and the cursor is free for the clicks;
# after each close time runs and the cursor is captured again.
expect 30 40 'time scale 0' "the pause button"
expect 30 40 'cursor free' "the pause button"
expect 200 210 'time scale 1' "the close button"
expect 200 260 'cursor captured' "the close button"
expect 300 310 'time scale 0' "Esc's pause"
expect 340 350 'time scale 1' "Esc's close"
expect 340 400 'cursor captured' "Esc's close"
expect 420 430 'time scale 0' "Esc before the quit"

# The quit opens the survival results once, with the level's end line once.
after=$(sed -n '/^\[log\] LevelOptions: quit to the results$/,$p' "$log")
[ "$(printf '%s\n' "$after" | grep -c '^\[log\] UILevel: survival results, ')" -eq 1 ] ||
  fail "the quit did not open the survival results once"
[ "$(grep -c '^\[log\] Level over 1001: ' "$log")" -eq 1 ] || fail "not exactly one end line"
printf '%s\n' "$after" | grep -q '^\[log\] Level over 1001: ' || fail "the end line came before the quit"

records=$("$prefs_set" "$work/data/prefs.db" --get SetQuality OptionMuisc OptionSound LockedFps | tr '\n' ' ')
[ "$records" = "SetQuality=0 OptionMuisc=0 OptionSound=0 LockedFps=0 " ] || fail "the settings stored read: $records"

# A second run on the same data starts with the stored settings applied.
headless_run keys_pause "$exe" 440 --fight 1001 --seed 1 --god >/dev/null
sed -n 's/^\[log\] //p' "$log" | grep -E '^(LevelOptions: |Quality: preset [0-9] in the level)' >"$work/setup"
printf '%s\n' 'LevelOptions: preset 0' 'Quality: preset 0 in the level, engine level 2' 'LevelOptions: sound off' \
  'LevelOptions: music off' 'LevelOptions: frame rate 120' >"$work/expected"
diff -u "$work/expected" "$work/setup" >&2 || fail "the second run did not start with the stored settings"

[ "$failed" -eq 0 ] || exit 1
echo "keys_pause: every setting applied and stored, the panel closed and quit, the next run set up with them"
