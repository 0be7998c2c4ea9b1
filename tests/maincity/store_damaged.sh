#!/bin/sh
# A store file that is not a database, headless: the game moves it aside
# (prefs.db.damaged-<time>, one error naming both paths) and the main city
# opens on a first run's defaults: the start panel, 1000 gold, the first
# role and the two default weapons, and a fresh store written.
#   store_damaged.sh <duskfront> <prefs_set>
set -u
exe=$1
prefs_set=$2
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder store-damaged
printf 'Gold=999999\nthis is no database\n' >"$work/data/prefs.db"
headless_run store_damaged "$exe" 700 >"$work/out"
cat "$work/out"
log=$work/data/duskfront.log
failed=0
fail() {
  echo "store_damaged: $*" >&2
  failed=1
}
ls "$work/data" | grep -q '^prefs\.db\.damaged-' || fail "the damaged store was not moved aside"
[ "$(grep -c '^\[error\].*prefs\.db\.damaged-' "$log")" -eq 1 ] || fail "no single error names the moved-aside file"
grep -qx '\[log\] UIMainCity: entered on the start panel' "$log" || fail "the main city did not open on its start panel"
records=$("$prefs_set" "$work/data/prefs.db" --get Gold CurrectRole OneWeapon TwoWeapon | tr '\n' ' ')
[ "$records" = "Gold=1000 CurrectRole=C10001 OneWeapon=WUZI TwoWeapon=DBS " ] || fail "the fresh store reads: $records"
exit $failed
