#!/bin/sh
# The whole main city toured headless, by pointer and keys, on a data folder
# of a player who owns the role C10002 and the AK47 (level 1) and has 5000
# gold: duskfront replays tests/maincity/tour.input (docs/maincity-tour.md).
# Read back: every panel opened and closed in order (the settings and the
# slot-1 weapon picker closed by Esc), C10002 chosen and stored, the AK47
# levelled up for its table price and equipped into slot 2, then survival
# 1001 started: the stage change to the fight goes 2.1 s after the start
# button's release and the map's scene loads.
#   tour.sh <duskfront> <prefs_set> <script>
set -u
exe=$1
prefs_set=$2
script=$3
. "$(dirname "$0")/../support/headless_run.sh"
. "$(dirname "$0")/tour_checks.sh"
headless_folder tour
headless_records tour "$exe" "$prefs_set" C10002=true AK47=1 Gold=5000
headless_run tour "$exe" 4330 --input "$script" >"$work/out"
cat "$work/out"
log=$work/data/duskfront.log
failed=0

grep -o 'UIMainCity: \(open\|opened\|close\|closed\) [A-Za-z]*$' "$log" | sed 's/^UIMainCity: //' >"$work/steps"
{
  echo 'open MainPanel'
  echo 'opened MainPanel'
  for panel in SelectRole SelectWeapon Title EnemyTitle SelectDefMap SelectFilm BossChallenge MoneyTask Options Social \
               SelectWeapon; do
    printf 'open %s\nopened %s\nclose %s\nclosed %s\n' "$panel" "$panel" "$panel" "$panel"
  done
  echo 'open SelectMap'
  echo 'opened SelectMap'
} >"$work/expected"
diff "$work/expected" "$work/steps" >"$work/diff" ||
  { echo "tour: the transitions differ (- expected, + logged):" >&2; cat "$work/diff" >&2; failed=1; }

grep -qx '\[log\] Role chosen: C10002' "$log" || tour_fail "the role C10002 was not chosen"
price=$(awk -F, '$1 == "AK47" && $2 == "1" { print $8 }' "$(dirname "$0")/../../content/Configs/WeaponLevel.csv")
grep -qx "\[log\] WeaponPicker: levelled up AK47 1 -> 2 for $price gold" "$log" ||
  tour_fail "the AK47 was not levelled up for its price of $price gold"
grep -qx '\[log\] WeaponPicker: equipped AK47 in slot 2 (TwoWeapon)' "$log" || tour_fail "the AK47 was not equipped in slot 2"
records=$("$prefs_set" "$work/data/prefs.db" --get CurrectRole AK47 TwoWeapon Gold | tr '\n' ' ')
[ "$records" = "CurrectRole=C10002 AK47=2 TwoWeapon=AK47 Gold=$((5000 - price)) " ] || tour_fail "the records read: $records"

tour_launch "1001 (scene 12) from SelectMap" 12 1001 "$script"
tour_errors
exit $failed
