#!/bin/sh
# 1001 played by touch, headless: duskfront --fight 1001 --seed 1 (no --god)
# replays tests/hud/touch_play.input on a player's records with 150 gems.
# Fingers press every control of the HUD once, then walk the role to the
# zombies; it falls, is revived for 100 gems, falls again with no revive
# left, and the results lead back to the main city. This check reads what
# each press did from the hub spy's lines (with --fight-trace, where the
# role stood each frame), the flow from the log, and the records the run
# leaves (docs/hud-runs-touch.md).
#   touch_play.sh <duskfront> <script> <prefs_set>
set -u
exe=$1
script=$2
prefs_set=$3
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder touch
headless_records touch_play "$exe" "$prefs_set" Gem=150
headless_run touch_play "$exe" 4560 --fight 1001 --seed 1 --fight-trace --input "$script"

failed=0
fail() {
  echo "touch_play: $*" >&2
  failed=1
}
log=$work/data/duskfront.log
spy=$work/spy
grep -qx '\[log\] UILevel: survival set-up of 1001' "$log" || fail "1001 was not set up as a survival level"

# The script's frame 1 follows the frame the spy starts listening in.
base=$(awk 'NR == 1 { print $1 }' "$spy")
# count FROM TO PATTERN: the spy's lines from script frame FROM up to (not
# including) TO whose event and values match the extended PATTERN.
count() {
  grep -v ' trace eye ' "$spy" |
    awk -v from=$((base + $1)) -v to=$((base + $2)) -v re="$3" \
      '$1 >= from && $1 < to { line = $0; sub(/^[0-9]+ /, "", line); if (line ~ re) n++ } END { print n + 0 }'
}
# expect FROM TO N PATTERN WHAT: exactly N such lines, else WHAT failed.
expect() {
  seen=$(count "$1" "$2" "$4")
  [ "$seen" -eq "$3" ] || fail "$5 (frames $1-$2: $seen lines /$4/, not $3)"
}

# The look drags: 20 degrees right, then back.
views=$(count 30 100 '^role view ' | tr -d ' ')
turns=$(grep -v ' trace eye ' "$spy" | awk -v to=$((base + 100)) '$1 < to && /role view/ { printf "%s;", $5 }')
[ "$views" -eq 2 ] && [ "$turns" = "65.0;45.0;" ] || fail "the look drags turned the view to: $turns"

# Fire: the tap shoots once; the held button shoots every interval, the
# clip falling a round a shot.
expect 100 130 1 '^UpdateShotCD WUZI 29/' "the tap did not fire one shot"
held=$(count 130 220 '^UpdateShotCD WUZI ')
[ "$held" -ge 5 ] || fail "the held fire button fired $held shots"
grep -v ' trace eye ' "$spy" |
  awk -v from=$((base + 100)) -v to=$((base + 220)) \
    '$1 >= from && $1 < to && $2 == "UpdateShotCD" { split($4, a, "/"); if (last != "" && a[1] != last - 1) bad = 1; last = a[1] }
     END { exit bad }' || fail "the clip did not fall one round a shot"
# Reload: the button starts it and the clip comes back full.
expect 220 300 1 '^FpsReload WUZI ' "the reload button did not reload"
expect 220 300 1 '^UI_UpdateAmmo WUZI 30/' "the reload did not fill the clip"
# Switch: DBS comes to hand once; the press in the cool-down does nothing.
expect 300 400 1 'sound SFX_Weapon_DBS_Equip_pfb' "the switch did not bring DBS to hand exactly once"
expect 370 400 1 '^UpdateShotCD DBS ' "the fire button after the switch did not fire DBS"

# Grenade: the drag on to the cancel zone throws nothing, the next pull
# throws the only grenade, and the empty stick takes no pull.
expect 400 480 1 '^ShowMessage_0o CancelThrow$' "the drag on to the cancel zone did not cancel"
expect 400 480 0 '^UpdateGrenadeNum_0i ' "the cancelled throw used a grenade"
expect 480 720 1 '^UpdateGrenadeNum_0i 0$' "the pull did not throw the grenade"
expect 480 720 1 'sound SFX_Weapon_Grenade_Shoot_pfb' "no grenade flew"
expect 720 760 0 'SFX_Weapon_Grenade_(Equip|Shoot)_pfb' "the empty stick took the pull"
grep -q 'threw with no grenade left' "$log" && fail "a grenade was thrown with none left"

# Consumables: each used once, its count one lower; the second drink and
# food taps fall in their cool-downs.
expect 760 800 1 '^UpdateDrinkNum_0i 1$' "the drink taps did not use exactly one of two drinks"
expect 800 820 1 '^UpdateDrugNum_0i 0$' "the drug tap did not use the drug"
expect 820 850 1 '^UpdateFoodNum_0i 2$' "the food taps did not use exactly one of three foods"

# The flashlight on then off, the big map opened then closed, in that order.
switches=$(grep -E '^\[log\] (Flashlight|Big map) ' "$log" | sed 's/^\[log\] //' | tr '\n' ';')
[ "$switches" = "Flashlight on;Flashlight off;Big map opened;Big map closed;" ] ||
  fail "the flashlight and map lines read: $switches"

# The move stick walks the role east; the run button held doubles its pace
# and spends stamina, and the pace falls back when it is let go.
grep -v ' trace eye ' "$spy" | grep -q ' role IsRun true$' || fail "the run button did not run"
pace=$(grep ' trace eye ' "$spy" |
  awk -v b="$base" '{ x[$1] = $4 }
    END { printf "%.2f %.2f %.2f", (x[b + 1095] - x[b + 1015]) * 60 / 80, (x[b + 1290] - x[b + 1120]) * 60 / 170,
            (x[b + 1500] - x[b + 1320]) * 60 / 180 }')
echo "touch_play: walk, run and walk again at $pace m/s eastwards"
printf '%s\n' "$pace" | awk '{ exit !($1 > 3.5 && $3 > 3.5 && $2 > 1.6 * $1 && $2 > 1.6 * $3) }' ||
  fail "the stick and the run button moved the role at $pace m/s"
tired=$(count 1100 1300 '^UpdateVit_0f 0\.[0-8]')
[ "$tired" -ge 1 ] || fail "running spent no stamina"

# The two deaths, each stopping the level's clock, and between them the gem
# revive, which starts it again; the second death, with no revive left,
# goes straight on to the results.
flow=$(grep -E '^\[log\] (Clock stopped: |Clock runs again: |UILevel: the player died|UILevel: the revive offer opens|Revive offer: |Revive for |Revived: |UILevel: the player is revived|Revive panel closed|开始结算|Level over 1001: |Results 1001: |Results left: )' "$log" |
  sed -e 's/^\[log\] //' -e 's/^Level over 1001: .*/Level over 1001/' -e 's/^Results 1001: .*/Results 1001/' | tr '\n' ';')
expected="UILevel: the player died (cause 0);Clock stopped: hour 9;UILevel: the revive offer opens;\
Revive offer: 100 gems or a video, 10 s;Revive for 100 gems;Clock runs again: hour 9;Revived: 0 revives left;\
UILevel: the player is revived; back to play;\
UILevel: the player died (cause 0);Clock stopped: hour 9;UILevel: the revive offer opens;Revive panel closed: results;\
开始结算;Level over 1001;Results 1001;Results left: to the main city;"
[ "$flow" = "$expected" ] || fail "the deaths, the revive and the results came as:
  $flow
  not
  $expected"
# The time scale as the spy saw it change: each death's slow motion (0.2),
# the offer's stop (0), the gem revive's release (1), the role's own slow
# rise (0.2 until it stands), the second death, the results' stop, and the
# release when the results lead to the main city (stage 3).
scales=$(grep -v ' trace eye ' "$spy" | grep -E '^[0-9]+ (time scale |ChangeScene_0i |ShowMessage_0o MaxHpRevive$)' |
  sed 's/^[0-9]* //' | tr '\n' ';')
expected="time scale 1;time scale 0.2;time scale 0;time scale 1;time scale 0.2;ShowMessage_0o MaxHpRevive;time scale 1;\
time scale 0.2;time scale 0;ChangeScene_0i 3;time scale 1;"
[ "$scales" = "$expected" ] || fail "the time scale went: $scales"
# The revived role stands with its full health and the fight goes on: the
# zombies beat it down again.
revived=$(grep -v ' trace eye ' "$spy" | awk '/ ShowMessage_0o MaxHpRevive$/ { print $1; exit }')
second=$(grep -v ' trace eye ' "$spy" | awk '/ DeadIng_0i / { n++; if (n == 2) { print $1; exit } }')
if [ -n "$revived" ] && [ -n "$second" ]; then
  grep -v ' trace eye ' "$spy" | awk -v f="$revived" '$1 >= f && / UpdateHp_0f 1\.0000 hp 130$/ { ok = 1; exit } END { exit !ok }' ||
    fail "the revived role does not stand with its 130 hp"
  blows=$(grep -v ' trace eye ' "$spy" | awk -v from="$revived" -v to="$second" '$1 > from && $1 <= to && / role DoDamage /' | grep -c .)
  [ "$blows" -gt 1 ] || fail "$blows blows between the revive and the second fall"
else
  fail "no revive ($revived) or no second fall ($second)"
fi

# The end line once, with the hours the clock ticked; the results' own line
# with the score they count from it (100 an hour, no kills).
hours=$(grep -c '^\[log\] Hour [0-9]*: ' "$log")
[ "$(grep -c '^\[log\] Level over 1001: ' "$log")" -eq 1 ] || fail "not exactly one end line"
grep -qx "\[log\] Level over 1001: hours $hours, waves 0, gold 0, kills 0" "$log" ||
  fail "the end line reads: $(grep '^\[log\] Level over 1001: ' "$log") ($hours hour ticks)"
grep -qx "\[log\] Results 1001: score $((hours * 100)), hours $hours, best 0, new record" "$log" ||
  fail "the results line reads: $(grep '^\[log\] Results 1001: ' "$log")"

# Leaving loads the main city.
left=$(grep -n '^\[log\] Results left: to the main city$' "$log" | cut -d: -f1)
city=$(grep -n '^\[log\] Loaded scene 3 MainCity$' "$log" | tail -n 1 | cut -d: -f1)
[ -n "$left" ] && [ -n "$city" ] && [ "$city" -gt "$left" ] || fail "the main city did not load after the results"

# The records: 100 of the 150 gems paid, two deaths, one revive, the hours
# and the score as the new best of 1001.
records=$("$prefs_set" "$work/data/prefs.db" --get Gem DeadNumber ReviveTime 1001Hour 1001Score | tr '\n' ' ')
[ "$records" = "Gem=50 DeadNumber=2 ReviveTime=1 1001Hour=$hours 1001Score=$((hours * 100)) " ] ||
  fail "the records read: $records"

[ "$failed" -eq 0 ] || exit 1
echo "touch_play: every control by touch, two falls, the gem revive, the results and the main city"
