#!/bin/sh
# The hub toured headless: duskfront replays tests/maincity/hub_tour.input on
# an empty data folder (the first entry, on the start panel): Enter starts,
# every sub-panel opens by its button on the main panel and closes by its
# back button at (110, 680) (the settings by Esc, the promotion window by its
# own close), and last the lobby window opens over the hub and scans for
# rooms, and its back arrow closes it. The log must show each transition
# opened and ended, in order, the scan's end, the lobby closed and no error.
#   hub_tour.sh <duskfront> <script>
set -u
exe=$1
script=$2
. "$(dirname "$0")/../support/headless_run.sh"
headless_folder hub-tour
headless_run hub_tour "$exe" 3000 --input "$script" >"$work/out"
cat "$work/out"
log=$work/data/duskfront.log

grep -o 'UIMainCity: [a-z]* [A-Za-z]*$\|UIMainCity: open the lobby window$' "$log" | sed 's/^UIMainCity: //' >"$work/steps"
{
  echo 'open MainPanel'
  echo 'opened MainPanel'
  for panel in SelectRole SelectWeapon SelectWeapon Title EnemyTitle SelectMap SelectDefMap SelectFilm BossChallenge \
               MoneyTask Options Social; do
    echo "open $panel"
    echo "opened $panel"
    echo "close $panel"
    echo "closed $panel"
  done
  echo 'open the lobby window'
} >"$work/expected"
failed=0
if ! grep -q '扫描完毕' "$log"; then
  echo "hub_tour: the lobby window never finished its scan for rooms" >&2
  failed=1
fi
if ! sed -n '/扫描完毕/,$p' "$log" | grep -q 'LobbyManager: CloseNet'; then
  echo "hub_tour: the lobby window's back arrow did not close it" >&2
  failed=1
fi
if ! diff "$work/expected" "$work/steps" >"$work/diff"; then
  echo "hub_tour: the hub's transitions differ from the tour (- expected, + logged):" >&2
  cat "$work/diff" >&2
  failed=1
fi
if grep -q '^\[error\]' "$log"; then
  echo "hub_tour: the run logged errors" >&2
  failed=1
fi
exit $failed
