# Sourced by the checks that play the game headless (tests/actors/
# role_yard_play.sh, tests/enemies/enemy_field_hunt.sh, tests/effects/field_fire.sh).
#
# headless_folder NAME: a scratch folder $work, removed on exit, with the
# empty data folder $work/data.
# KEEP_WORK=1 in the environment keeps the folder for a look afterwards.
headless_folder() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/duskfront-$1.XXXXXX") || exit 1
  [ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
  mkdir "$work/data"
}

# headless_run NAME EXE FRAMES ARGS...: runs EXE headless for FRAMES frames
# on $work/data with no display and ARGS, keeps the hub spy's lines of that
# run in $work/spy and shows them and every logged error. A run that did not
# end well (its status, and what it wrote to its error output) ends the
# calling script, with NAME saying which check failed.
headless_run() {
  run_name=$1
  run_exe=$2
  run_frames=$3
  shift 3
  run_log=$work/data/duskfront.log
  rm -f "$run_log"
  env -u DISPLAY -u WAYLAND_DISPLAY "$run_exe" --headless --frames "$run_frames" --data-dir "$work/data" "$@" \
    2>"$work/stderr"
  run_status=$?
  grep -F 'HubSpy: ' "$run_log" | sed 's/^\[log\] HubSpy: //' >"$work/spy"
  echo "--- the spy's lines ($(wc -l <"$work/spy")):"
  cat "$work/spy"
  echo "--- errors:"
  grep '^\[error\]' "$run_log"
  echo "---"
  if [ "$run_status" -ne 0 ]; then
    tail -n 40 "$work/stderr" >&2
    echo "$run_name: the run exited with $run_status" >&2
    exit 1
  fi
}

# headless_records NAME EXE PREFS_SET KEY=VALUE...: a first short run of EXE
# writes the first-run records into $work/data, then PREFS_SET stores the
# values through the preference store (a player who has raised them). A
# failure ends the calling script, with NAME saying which check failed.
headless_records() {
  records_name=$1
  records_exe=$2
  records_set=$3
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY "$records_exe" --headless --frames 60 --data-dir "$work/data" 2>"$work/stderr" ||
    { cat "$work/stderr" >&2; echo "$records_name: the first run failed" >&2; exit 1; }
  "$records_set" "$work/data/prefs.db" "$@" ||
    { echo "$records_name: the records $* were not stored" >&2; exit 1; }
}

# headless_fight_base NAME: sets $base to the frame of the spy's line
# "GameArgs.isStart true" (a --fight script's frame 0), so that a check can
# count the script's frames; a run that never started play ends the calling
# script, with NAME saying which check failed.
headless_fight_base() {
  base=$(awk '$2 == "GameArgs.isStart" && $3 == "true" { print $1; exit }' "$work/spy")
  [ -n "$base" ] || { echo "$1: the fight never started" >&2; exit 1; }
}
