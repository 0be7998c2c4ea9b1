# Sourced by the main-city tours (tests/maincity/tour*.sh) after
# headless_run: $work, $log and $failed are theirs.

tour_fail() {
  echo "tour: $*" >&2
  failed=1
}

# tour_launch START INDEX NAME SCRIPT: the picker's start line "Maps: start
# START", the hub spy's "ChangeScene_0i 666" 2.1 s after the script's last
# pointer-up (the start button's release): 126 frames, or 127 when the game
# clock's rounding ends a wait one frame late; then the fight scene INDEX
# NAME loaded.
tour_launch() {
  grep -qx "\[log\] Maps: start $1" "$log" || tour_fail "no start of $1"
  pressed=$(awk '$2 == "pointer-up" { frame = $1 } END { print frame }' "$4")
  changed=$(awk '$2 == "ChangeScene_0i" && $3 == "666" { print $1; exit }' "$work/spy")
  [ -n "$changed" ] && [ $((changed - pressed)) -ge 126 ] && [ $((changed - pressed)) -le 127 ] ||
    tour_fail "the stage change came at frame ${changed:-never}, the start was released at $pressed (126 frames expected)"
  sed -n '/Maps: start /,$p' "$log" | grep -qx "\[log\] Loaded scene $2 $3" || tour_fail "the scene $2 $3 did not load"
}

# tour_errors: no error but the fight scene's own notice that nothing
# listens to its quality event.
tour_errors() {
  if grep '^\[error\]' "$log" | grep -v 'OnQualityLvlChanged is not Registered' | grep -q .; then
    tour_fail "the run logged errors"
  fi
}
