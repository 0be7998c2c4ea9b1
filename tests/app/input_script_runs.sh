#!/bin/sh
# Headless runs that replay an input script, on throw-away data folders.
#   input_script_runs.sh <duskfront> <script> start  The script replays in the
#       main city and the run exits 0, logging what it replayed.
#   input_script_runs.sh <duskfront> - wait          A wait-log line holds the
#       script until the main city has loaded, then the script quits the run; a
#       wait that runs out of frames ends the run non-zero with one error naming
#       its line; --realtime paces the headless frames to the wall clock.
#   input_script_runs.sh <duskfront> - bad           Each bad script of the table
#       below ends the run non-zero before frame 1 with one error naming the file
#       and the line, and leaves the data folder without stored data.
set -u
exe=$1
script=$2
mode=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/duskfront-input.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "input_script_runs: $*" >&2; failures=$((failures + 1)); }
run() { env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --headless --frames 600 "$@"; }

case $mode in
start)
  mkdir "$work/data"
  run --data-dir "$work/data" --input "$script" 2>"$work/stderr" || fail "the run exited with $?"
  log=$work/data/duskfront.log
  grep -q -F "Input script $script: 17 events, last frame 550" "$log" || fail "no summary of the replay in the log"
  # The events were meant for the main city: it came before the summary.
  city=$(grep -n -F 'Loaded scene 3 MainCity' "$log" | cut -d: -f1)
  summary=$(grep -n -F "Input script $script:" "$log" | cut -d: -f1)
  [ -n "$city" ] && [ -n "$summary" ] && [ "$city" -lt "$summary" ] || fail "the run never reached the main city"
  ! grep -q '^\[error\]' "$log" || fail "the replay logged errors: $(grep '^\[error\]' "$log")"
  [ "$failures" -eq 0 ] || tail -n 40 "$log" >&2
  ;;
wait)
  mkdir "$work/data"
  printf '1 wait-log "Loaded scene 3 MainCity" 3000\n2 quit\n' >"$work/city.input"
  run --data-dir "$work/data" --frames 5000 --input "$work/city.input" 2>"$work/stderr" || fail "the run exited with $?"
  log=$work/data/duskfront.log
  grep -q -F "Input script $work/city.input: 2 events, last frame 2" "$log" || fail "the script did not reach its quit"
  ! grep -q '^\[error\]' "$log" || fail "the waiting run logged errors: $(grep '^\[error\]' "$log")"
  rm -rf "$work/data" && mkdir "$work/data"
  printf '# the city never says this\n1 wait-log NeverWritten 30\n2 quit\n' >"$work/never.input"
  run --data-dir "$work/data" --frames 5000 --input "$work/never.input" 2>"$work/stderr"
  status=$?
  [ "$status" -eq 1 ] || fail "a wait that ran out ended with $status, not 1"
  [ "$(grep -c -F "$work/never.input:2: wait-log: no log line held \"NeverWritten\" within 30 frames" "$work/data/duskfront.log")" -eq 1 ] ||
    fail "no one error naming the wait's line: $(grep '^\[error\]' "$work/data/duskfront.log")"
  # 90 frames paced to 60 a second last at least a second and a half.
  rm -rf "$work/data" && mkdir "$work/data"
  start=$(date +%s%N)
  env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --headless --realtime --frames 90 --data-dir "$work/data" 2>"$work/stderr" || fail "the paced run exited with $?"
  took=$(( ($(date +%s%N) - start) / 1000000 ))
  [ "$took" -ge 1450 ] || fail "90 paced frames took $took ms"
  [ "$failures" -eq 0 ] || tail -n 40 "$log" >&2
  ;;
bad)
  # name | script text (printf format) | the error after "<file>:"
  mkdir "$work/folder.input"
  while IFS='|' read -r name text expected; do
    [ -n "$name" ] || continue
    file=$work/$name.input
    case $name in
      missing) ;;
      folder) file=$work/folder.input ;;
      *) printf "$text" >"$file" ;;
    esac
    rm -rf "$work/data" && mkdir "$work/data"
    run --data-dir "$work/data" --input "$file" 2>"$work/stderr"
    status=$?
    [ "$status" -ne 0 ] || fail "$name: the run exited 0"
    [ "$(grep -c -F "$file:$expected" "$work/stderr")" -eq 1 ] ||
      fail "$name: no one error \"$file:$expected\" on standard error: $(cat "$work/stderr")"
    ! grep -q -F 'Loaded scene' "$work/data/duskfront.log" || fail "$name: the run got as far as loading a scene"
    [ ! -e "$work/data/prefs.db" ] || fail "$name: the run opened the preference store"
  done <<'TABLE'
unknown-event|# a comment\n\n400 key-down W\n400 jump\n|4: unknown event "jump"
frame-back|400 key-down W\n401 key-up W\n390 key-down W\n|3: frame 390 comes after frame 401 of line 2
frame-zero|0 key-down W\n|1: the frame "0" is not a whole number
frame-not-number|4o0 key-down W\n|1: the frame "4o0" is not a whole number
coordinate-not-number|400 pointer-down 1 66x 375\n|1: pointer-down: the X "66x" is not a number
unknown-key|400 key-down Jump\n|1: key-down: unknown key "Jump"
missing-values|400 pointer-up 1 5\n|1: pointer-up takes ID X Y, not 2 values
no-event|400\n|1: frame 400 has no event
missing|| no such file
folder|| is a folder
TABLE
  ;;
*)
  echo "input_script_runs: unknown mode $mode" >&2
  exit 2
  ;;
esac
[ "$failures" -eq 0 ]
