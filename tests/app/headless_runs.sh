#!/bin/sh
# The program end to end, headless, on throw-away data folders.
#   headless_runs.sh <duskfront> two-runs      Two runs on one empty data folder: the
#       first writes the first-run defaults, the second loads the stored choices;
#       each walks logo, loading and main city and exits 0.
#   headless_runs.sh <duskfront> missing-table A run whose content lacks a table ends
#       by itself with a non-zero status and an error naming the table.
set -u
exe=$1
mode=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/duskfront-runs.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
fail() { echo "headless_runs: $*" >&2; [ -f "$work/data/duskfront.log" ] && tail -n 40 "$work/data/duskfront.log" >&2; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY "$@"; }
count() { grep -c -F "$1" "$work/data/duskfront.log"; }

case $mode in
two-runs)
  mkdir "$work/data"
  run "$exe" --headless --frames 900 --data-dir "$work/data" || fail "the first run exited with $?"
  [ "$(count 'Player data: first start, defaults written')" -eq 1 ] || fail "the first run wrote no defaults"
  for line in 'Loaded scene 0 Start' 'Loaded scene 1 Logo' 'Loaded scene 2 Loading' 'Loaded scene 3 MainCity'; do
    [ "$(count "$line")" -eq 1 ] || fail "the first run did not log \"$line\""
  done
  run "$exe" --headless --frames 900 --data-dir "$work/data" || fail "the second run exited with $?"
  [ "$(count 'Player data: first start, defaults written')" -eq 1 ] || fail "the second run wrote the defaults again"
  [ "$(count 'Player data: stored choices loaded')" -eq 1 ] || fail "the second run did not load the stored choices"
  [ "$(count 'Loaded scene 3 MainCity')" -eq 2 ] || fail "the second run did not reach the main city"
  ;;
missing-table)
  # A copy of the program next to a copy of its content without one table.
  # A hard link keeps the program's own path, where it looks for its content.
  program_dir=$(dirname "$exe")
  mkdir "$work/bin" "$work/data"
  ln "$exe" "$work/bin/duskfront" 2>/dev/null || cp "$exe" "$work/bin/duskfront" || exit 1
  cp -R "$program_dir/assets" "$work/bin/assets" || exit 1
  rm -rf "$work/bin/assets/Audio"
  rm -f "$work/bin/assets/Configs/Role.txt"
  run timeout 120 "$work/bin/duskfront" --headless --data-dir "$work/data" 2>"$work/stderr"
  status=$?
  [ "$status" -ne 124 ] || fail "the run hung"
  [ "$status" -ne 0 ] || fail "the run exited 0 without its tables"
  [ "$(count 'The game cannot start: the configuration table Configs/Role')" -ge 1 ] || fail "no error names the table"
  grep -q -F 'configuration tables did not load' "$work/stderr" || fail "nothing said so on standard error"
  ;;
*)
  echo "headless_runs: unknown mode $mode" >&2
  exit 2
  ;;
esac
