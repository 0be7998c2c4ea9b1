#!/bin/sh
# The HUD's layout on three screens: a fight on 1001 (seed 1, god mode)
# pictured 90 frames after the role stands, at 1334 x 750 (the reference),
# 1024 x 768 (4:3, the canvas matches width) and 2436 x 1125 (19.5:9, it
# matches height), each against its golden in GOLDEN_DIR, shrunk to half
# size (png_compare). DUSKFRONT_UPDATE_GOLDEN=1 writes the goldens instead;
# look at them before committing.
#
# usage: layout_golden.sh DUSKFRONT PNG_COMPARE GOLDEN_DIR
exe=$1
compare=$2
goldens=$3
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder layout-golden

failed=0
for size in 1334x750 1024x768 2436x1125; do
  width=${size%x*}
  height=${size#*x}
  # The resize comes first, so the whole run is played on that screen; quit
  # ends it a fixed number of frames after the role stands.
  printf '1 resize %s %s\n90 quit\n' "$width" "$height" >"$work/$size.input"
  headless_run "layout-golden $size" "$exe" 1200 --fight 1001 --seed 1 --god --input "$work/$size.input" \
    --screenshot "$work/fight_$size.png"
  grep -q "Screenshot: .*($width x $height)" "$work/data/duskfront.log" ||
    { echo "layout-golden $size: no $width x $height screenshot was written" >&2; exit 1; }
  "$compare" --shrink 2 "$work/fight_$size.png" "$goldens/hud_fight_1001_$size.png" || failed=1
done
[ "$failed" -eq 0 ] || { echo "layout-golden: a picture differs from its golden (KEEP_WORK=1 keeps them)" >&2; exit 1; }
echo "layout-golden: the three screens match their goldens"
