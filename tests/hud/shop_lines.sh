# Sourced by the shop's headless checks (tests/hud/shop_play.sh,
# shop_defence.sh) after tests/support/headless_run.sh: line checks on the
# last run's log and spy lines. $check names the check in every failure.
failed=0
fail() {
  echo "$check: $*" >&2
  failed=1
}
log=$work/data/duskfront.log
spy=$work/spy

# once LINE: the log holds LINE (a whole line, a basic regular expression)
# exactly once.
once() {
  [ "$(grep -c "^\[log\] $1\$" "$log")" -eq 1 ] || fail "not exactly one line \"$1\""
}

# frame_of PATTERN: the frame of the spy's first line matching PATTERN.
frame_of() { awk -v p="$1" '$0 ~ p { print $1; exit }' "$spy"; }
