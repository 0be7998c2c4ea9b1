#!/bin/sh
# A host and three clients as four processes on 127.0.0.1: they connect, the
# host spawns a player object for each, all go to the play scene and back
# to the lobby. Each prints one JSON line; all must report "ok": true.
set -u
peer=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$peer" --host --address 127.0.0.1 --port 0 --port-file "$dir/port" --clients 3 > "$dir/host.json" &
host=$!
i=0
while [ ! -s "$dir/port" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$dir/port" ] || { echo "the host did not start"; kill $host; exit 1; }
port=$(cat "$dir/port")
pids=""
for n in 1 2 3; do
  "$peer" --connect --address 127.0.0.1 --port "$port" > "$dir/client$n.json" &
  pids="$pids $!"
done
status=0
for p in $pids; do wait $p || status=1; done
wait $host || status=1
for f in "$dir"/host.json "$dir"/client1.json "$dir"/client2.json "$dir"/client3.json; do
  cat "$f"
  grep -q '"ok": true' "$f" || status=1
done
exit $status
