#!/bin/sh
# The role yard, played headless: duskfront --fight RoleYard replays
# tests/actors/yard.input, the hub spy logs what the role raises, and this
# check reads those lines in order.
#   role_yard_play.sh <duskfront> <script> [frames]
# Every line the spy logged is shown; the first expected step that did not
# come (in order) fails the run.
set -u
exe=$1
script=$2
frames=${3:-24000}
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder yard
headless_run role_yard_play "$exe" "$frames" --fight RoleYard --input "$script"

# The steps, in order: each is a fixed text the next spy line holding it
# must contain, searched from the line after the step before.
at=0
failed=0
step() {
  found=$(awk -v from="$at" -v text="$1" 'NR > from && index($0, text) { print NR; exit }' "$work/spy")
  if [ -z "$found" ]; then
    echo "role_yard_play: step \"$1\" ($2) did not come after spy line $at" >&2
    failed=1
    return 1
  fi
  at=$found
}
frame_of() { sed -n "${1}p" "$work/spy" | cut -d' ' -f1; }

step 'InitWeaponUI_0o_1o WUZI DBS' 'the role carries WUZI and DBS' &&
step 'role moveType 1' 'it walks' &&
step 'role IsRun true' 'it runs' &&
step 'UpdateVit_0f 0.0000' 'until the stamina is gone' &&
step 'role IsRun false' 'and runs no more' &&
step 'UpdateShotCD WUZI 29/150' 'the first WUZI shot' &&
step 'UpdateShotCD WUZI 0/150' 'the thirtieth' && emptied=$(frame_of "$at") &&
step 'FpsReload WUZI 0/150' 'the reload starts at once' &&
step 'ShowMessage_0o Reload' 'with its message' &&
step 'UI_UpdateAmmo WUZI 30/120' 'and ends 1 s later' && reloaded=$(frame_of "$at") &&
if [ $((reloaded - emptied)) -lt 57 ] || [ $((reloaded - emptied)) -gt 63 ]; then
  echo "role_yard_play: the reload took $((reloaded - emptied)) frames, not 60" >&2
  failed=1
fi
[ "$failed" -eq 0 ] &&
step 'UpdateShotCD DBS 1/38' 'after the switch DBS fires' &&
step 'UI_HideReloadBtn' 'the reload button hides' &&
step 'UI_UpdateAmmo DBS 2/37' 'and DBS is reloaded' &&
step 'UpdateFoodNum_0i 2' 'the role eats' &&
step 'UpdateDrinkNum_0i 1' 'and drinks' &&
step 'UpdateGrenadeNum_0i 0' 'and throws its grenade' &&
step 'UI_UpdateChangeWeaponAllUI' 'the first ammunition box refills' &&
step 'UpdateHp_0f' 'then, left alone, it starves'
[ "$failed" -eq 0 ] || exit 1
refills=$(grep -c 'UI_UpdateChangeWeaponAllUI' "$work/spy")
[ "$refills" -eq 1 ] || { echo "role_yard_play: $refills refills, not 1: the full role took the second box" >&2; exit 1; }

# The starvation damages: the health drops after the meal, in order (the
# first from the full health that the first line's fraction gives).
drops=$(awk -v from="$at" 'NR >= from && $2 == "UpdateHp_0f" { hp = $5; if (last == "") last = int(hp / $3 + 0.5); if (hp < last) printf "%s ", last - hp; last = hp }' "$work/spy")
[ "$drops" = "8 16 24 32 40 40 " ] || { echo "role_yard_play: the starving role lost \"$drops\", not \"8 16 24 32 40 40\"" >&2; exit 1; }
step 'DeadIng_0i 1' 'it dies of hunger' &&
step 'stored DeadNumber 1' 'and the store counts one death' || exit 1
echo "role_yard_play: every step came in order"
