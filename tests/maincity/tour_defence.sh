#!/bin/sh
# The defence map started from the main city, headless, by a player who has
# opened it ("2001" stored "true"): duskfront replays
# tests/maincity/tour_defence.input; the stage change goes 2.1 s after the
# start button's release and the defence scene 4 "2001" loads.
#   tour_defence.sh <duskfront> <prefs_set> <script>
set -u
exe=$1
prefs_set=$2
script=$3
. "$(dirname "$0")/../support/headless_run.sh"
. "$(dirname "$0")/tour_checks.sh"
headless_folder tour-defence
headless_records tour_defence "$exe" "$prefs_set" 2001=true
headless_run tour_defence "$exe" 1100 --input "$script" >"$work/out"
cat "$work/out"
log=$work/data/duskfront.log
failed=0
tour_launch "2001 (scene 4) from SelectDefMap" 4 2001 "$script"
tour_errors
exit $failed
