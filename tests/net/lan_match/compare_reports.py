#!/usr/bin/env python3
"""Checks that the peers of a network match saw the same match.

compare_reports.py HOST.jsonl CLIENT.jsonl... [--min-hours N]

Each file holds the JSON lines a peer wrote with --net-report. At every hour
line (the k-th of each file) the hour, the live net enemy ids and the
players' slots and roles must be the same on every peer; every file must
end with a leave line. Prints what differs and exits 1, else prints a
summary and exits 0.
"""
import json
import sys


def load(path):
    lines = []
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            text = text.strip()
            if not text:
                continue
            try:
                lines.append(json.loads(text))
            except json.JSONDecodeError as e:
                raise SystemExit(f"{path}:{number}: not JSON: {e}")
    return lines


def view(line):
    players = sorted((p["slot"], p["role"]) for p in line["players"])
    return {"hour": line["hour"], "enemies": line["enemies"], "players": players}


def main(argv):
    min_hours = 1
    paths = []
    i = 0
    while i < len(argv):
        if argv[i] == "--min-hours":
            min_hours = int(argv[i + 1])
            i += 2
        else:
            paths.append(argv[i])
            i += 1
    if len(paths) < 2:
        raise SystemExit(__doc__)
    reports = {p: load(p) for p in paths}
    faults = []
    hours = {p: [l for l in lines if l.get("event") == "hour"] for p, lines in reports.items()}
    for p, lines in reports.items():
        if not lines or lines[-1].get("event") != "leave":
            faults.append(f"{p}: does not end with a leave line")
    host = paths[0]
    count = min(len(h) for h in hours.values())
    if count < min_hours:
        faults.append(f"only {count} hour lines on every peer; {min_hours} wanted " +
                      ", ".join(f"{p}: {len(h)}" for p, h in hours.items()))
    for p in paths[1:]:
        if len(hours[p]) != len(hours[host]):
            faults.append(f"{p}: {len(hours[p])} hour lines, the host {len(hours[host])}")
    for k in range(count):
        want = view(hours[host][k])
        for p in paths[1:]:
            got = view(hours[p][k])
            if got != want:
                faults.append(f"hour line {k + 1}: {p} saw {got}, the host {want}")
    if faults:
        print("\n".join(faults))
        return 1
    print(f"{len(paths)} peers agree at {count} hours")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
