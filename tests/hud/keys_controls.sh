#!/bin/sh
# Map 1001 by keys and mouse, headless: duskfront --fight 1001 --seed 1
# --god --fight-trace replays tests/hud/keys_controls.input, which presses
# every desktop binding once in play, again where a cool-down, an empty
# stock, the big map or the pause panel must make it do nothing, and this
# check reads what each did from the hub spy's lines (their frames, counted
# from the spy's first line "GameArgs.isStart true", the script's frame 0)
# and the log.
#   keys_controls.sh <duskfront> <script>
set -u
exe=$1
script=$2
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder keys-controls
headless_run keys_controls "$exe" 3180 --fight 1001 --seed 1 --god --fight-trace --input "$script" >"$work/out"
# The trace makes a line a frame: show the rest.
grep -v ' trace eye ' "$work/out"

failed=0
fail() {
  echo "keys_controls: $*" >&2
  failed=1
}
log=$work/data/duskfront.log
spy=$work/spy
headless_fight_base keys_controls
# count FROM TO PATTERN: spy lines matching PATTERN in script frames FROM
# (included) to TO (not included).
count() {
  awk -v b="$base" -v from="$1" -v to="$2" -v re="$3" \
    '$1 >= b + from && $1 < b + to && $0 ~ re { n++ } END { print n + 0 }' "$spy"
}
# expect N FROM TO PATTERN WHAT
expect() {
  seen=$(count "$2" "$3" "$4")
  [ "$seen" -eq "$1" ] || fail "$5: $seen lines \"$4\" in frames $2-$3, not $1"
}
# at FRAME: where the eyes stand then ("X Z").
at() {
  awk -v f=$((base + $1)) '$1 == f && $2 == "trace" { print $4, $5; exit }' "$spy"
}
# walked KEY FROM TO SX SZ: the eyes moved from FROM to TO at least 1 m in
# x and in z, with the signs SX and SZ (facing yaw 45).
walked() {
  printf '%s %s\n' "$(at "$2")" "$(at "$3")" |
    awk -v sx="$4" -v sz="$5" 'NF == 4 { dx = ($3 - $1) * sx; dz = ($4 - $2) * sz; ok = dx > 1 && dz > 1 }
      END { exit !ok }' || fail "$1 did not walk the way it should (from $(at "$2") to $(at "$3"))"
}

# W, A, S and D: forward (+x +z at yaw 45), left, back, right.
walked W 9 42 1 1
walked A 59 92 -1 1
walked S 109 142 -1 -1
walked D 159 192 1 -1

# The mouse turns as the look drag does, 1 degree per 5 px across and per
# 10 px up or down; in the big map and under the pause panel it turns
# nothing.
grep '^[0-9]* role view ' "$spy" | cut -d' ' -f2- >"$work/views"
printf '%s\n' 'role view yaw 95.0 pitch 0.0' 'role view yaw 45.0 pitch 0.0' 'role view yaw 45.0 pitch 10.0' \
  'role view yaw 45.0 pitch 0.0' >"$work/expected"
diff -u "$work/expected" "$work/views" >&2 || fail "the mouse and the drags did not turn the view as scripted"

# Fire: the left button's tap fires once, its two-second hold about 20
# times (0.1 s apart); nothing fires afterwards (Space under the panel).
expect 1 350 400 ' UpdateShotCD WUZI ' "the tap"
held=$(count 400 530 ' UpdateShotCD WUZI ')
[ "$held" -ge 15 ] || fail "the held button fired $held times"
expect 0 530 3000 ' UpdateShotCD ' "fire after the hold"

# R: nothing with a full clip (the button is hidden), a reload after the
# shots.
expect 0 300 700 ' FpsReload ' "R with a full clip"
expect 1 700 760 ' FpsReload WUZI ' "R after the shots"

# Shift runs while held, walking on once it is let go.
expect 1 560 580 ' role IsRun true$' "Shift held"
expect 1 640 660 ' role IsRun false$' "Shift let go"
expect 1 640 660 ' role moveType 1$' "walking on after Shift"

# Q switches; the wheel does nothing within the 6 s cool-down, then
# switches back; Q under the panel does nothing.
expect 1 800 1200 ' sound SFX_Weapon_DBS_Equip_pfb ' "Q"
expect 0 800 1200 ' sound SFX_Weapon_WUZI_Equip_pfb ' "the wheel within the cool-down"
expect 1 1200 1300 ' sound SFX_Weapon_WUZI_Equip_pfb ' "the wheel after the cool-down"
expect 0 1300 3000 ' sound SFX_Weapon_(DBS|WUZI)_Equip_pfb ' "Q under the panel"

# G aims, the pause over it cancels and its release under the panel throws
# nothing; the right button cancels with nothing thrown; G again throws the
# one grenade on release; G under the panel aims nothing.
expect 1 1300 1320 ' sound SFX_Weapon_Grenade_Equip_pfb ' "G held"
expect 1 1320 1330 ' time scale 0$' "Esc over the aim"
expect 1 1360 1370 ' time scale 1$' "Esc's close over the aim"
expect 1 1450 1490 ' sound SFX_Weapon_Grenade_Equip_pfb ' "G held"
expect 1 1490 1500 ' ShowMessage_0o CancelThrow$' "the right button's cancel"
expect 0 1300 1560 ' (UpdateGrenadeNum_0i|sound SFX_Weapon_Grenade_Shoot_pfb)' "a cancelled throw"
expect 1 1560 1640 ' UpdateGrenadeNum_0i 0$' "G's release"
expect 1 1560 1640 ' sound SFX_Weapon_Grenade_Shoot_pfb ' "G's release"
expect 0 1640 3000 ' sound SFX_Weapon_Grenade_Equip_pfb ' "G under the panel"

# 1, 2, 3: a drink (not a second within its cool-down), the one drug, a
# food; 2 with no drug left, 1 and 3 under the panel do nothing; 1 drinks
# the last drink once the panel is closed, and then does nothing.
expect 1 1700 1710 ' UpdateDrinkNum_0i 1$' "1"
expect 1 1720 1730 ' UpdateDrugNum_0i 0$' "2"
expect 1 1730 1740 ' UpdateFoodNum_0i 2$' "3"
expect 0 1710 2400 ' UpdateDrinkNum_0i ' "1 within its cool-down and under the panel"
expect 1 1720 3000 ' UpdateDrugNum_0i ' "2 with no drug left"
expect 1 1730 3000 ' UpdateFoodNum_0i ' "3 under the panel"
expect 1 2400 2410 ' UpdateDrinkNum_0i 0$' "1 after the panel"
expect 0 2410 3000 ' UpdateDrinkNum_0i ' "1 with no drink left"

# F: on, off; F under the panel does nothing.
lamp=$(grep -E '^\[log\] Flashlight o(n|ff)' "$log" | sed 's/^\[log\] Flashlight //' | tr '\n' ' ')
[ "$lamp" = "on off " ] || fail "F switched the flashlight: $lamp"

# M opens and closes the big map, M opens it and Esc closes it (not the
# pause); M under the panel does nothing. The cursor is free while it shows.
maps=$(grep -E '^\[log\] (Big map (opened|closed)|UILevel: the pause menu opens)$' "$log" | sed 's/^\[log\] //' |
  tr '\n' ',')
[ "$maps" = "UILevel: the pause menu opens,Big map opened,Big map closed,Big map opened,Big map closed,UILevel: the pause menu opens," ] ||
  fail "M and Esc did: $maps"
expect 1 1900 1910 ' cursor free$' "the big map's cursor"
expect 1 1950 1960 ' cursor captured$' "the cursor after the big map"
expect 1 2000 2010 ' cursor free$' "the big map's cursor"
expect 1 2050 2060 ' cursor captured$' "the cursor after Esc closed the big map"

# Esc pauses: time stops and the cursor is free; Esc closes the panel: time
# runs and the cursor is captured again.
expect 1 2150 2160 ' time scale 0$' "Esc's pause"
expect 1 2150 2160 ' cursor free$' "the pause's cursor"
expect 1 2300 2310 ' time scale 1$' "Esc's close"
expect 1 2300 2400 ' cursor captured$' "the cursor after the pause"
[ "$(grep -c '^\[log\] LevelOptions: closed$' "$log")" -eq 2 ] || fail "Esc did not close the pause panel twice"

[ "$failed" -eq 0 ] || exit 1
echo "keys_controls: every key and the mouse did what they press, and nothing where they must not"
