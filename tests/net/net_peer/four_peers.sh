#!/bin/sh
# A host and three clients as four processes on 127.0.0.1. The host hosts on
# a free game port and broadcasts its room on a free discovery port; the
# clients are told only the two ports, find the host by its broadcast and
# join it; the host spawns a player object for each, all go to the play
# scene and back to the lobby. Each prints one JSON line; all must report
# "ok": true, the room the host announced and, on a client, the host's
# address as heard and the datagrams it took and dropped.
set -u
peer=$1
room='Net2004;Room1;1;4;'
dir=$(mktemp -d)
pids=""
trap 'for p in $pids; do kill $p 2>/dev/null; done; rm -rf "$dir"' EXIT
# Two different ports free on 127.0.0.1, both held while they are chosen.
ports=$(python3 -c '
import socket
held = [socket.socket(socket.AF_INET, socket.SOCK_DGRAM) for _ in range(2)]
for s in held: s.bind(("127.0.0.1", 0))
print(",".join(str(s.getsockname()[1]) for s in held))') || { echo "no free ports"; exit 1; }
# The clients start first: they wait for a broadcast, however late it comes.
for n in 1 2 3; do
  "$peer" --connect --net-ports "$ports" > "$dir/client$n.json" &
  pids="$pids $!"
done
"$peer" --host --clients 3 --net-ports "$ports" > "$dir/host.json" &
pids="$pids $!"
status=0
for p in $pids; do wait $p || status=1; done
pids=""
# A field of a peer's JSON line, as written ("...", a number or a flag).
field() { sed -n "s/.*\"$2\": \(\"[^\"]*\"\|[^,}]*\).*/\1/p" "$1"; }
check() {  # file, field, test, expected, what
  value=$(field "$1" "$2")
  [ "$value" "$3" "$4" ] 2>/dev/null || { echo "$(basename "$1"): $2 is $value, expected $5"; status=1; }
}
for f in "$dir"/host.json "$dir"/client1.json "$dir"/client2.json "$dir"/client3.json; do
  cat "$f"
  check "$f" ok = true "true"
  check "$f" room = "\"$room\"" "the room $room"
done
for f in "$dir"/client1.json "$dir"/client2.json "$dir"/client3.json; do
  check "$f" hostAddress = '"127.0.0.1"' "the host's address 127.0.0.1"
  check "$f" accepted -ge 1 "at least one broadcast heard"
  check "$f" dropped -eq 0 "no datagram dropped"
done
exit $status
