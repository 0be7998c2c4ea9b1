#!/bin/sh
# Pictures of every playable map at noon and at night, headless: for each map
# duskfront --fight MAP --hour 12 (and 22) --god stands the role at the birth
# point and writes the last frame, 1334 x 750, to <folder>/MAP-12.png and
# MAP-22.png; this check reads each picture's mean brightness and wants the
# night well darker than the day (the light system's presets of those hours).
#   map_pictures.sh <duskfront> <folder>
set -u
exe=$1
out=$2
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out/data"
failed=0
for map in 1001 1002 1003 1004 1005 Net1004 2001 Net2004; do
  for hour in 12 22; do
    rm -rf "$out/data" && mkdir "$out/data"
    env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --headless --frames 500 --data-dir "$out/data" --fight "$map" \
      --seed 1 --god --hour "$hour" --screenshot "$out/$map-$hour.png" 2>"$out/stderr" ||
      { echo "map_pictures: $map at $hour exited with $?" >&2; cat "$out/stderr" >&2; failed=1; }
  done
  day=$(python3 "$here/png_mean.py" "$out/$map-12.png") || { failed=1; continue; }
  night=$(python3 "$here/png_mean.py" "$out/$map-22.png") || { failed=1; continue; }
  echo "$map: noon $day, night $night"
  # A night at most two thirds as bright as the noon.
  awk -v d="$day" -v n="$night" 'BEGIN { exit !(n * 3 <= d * 2) }' ||
    { echo "map_pictures: $map at night ($night) is not darker than at noon ($day)" >&2; failed=1; }
done
rm -rf "$out/data" "$out/stderr"
exit "$failed"
