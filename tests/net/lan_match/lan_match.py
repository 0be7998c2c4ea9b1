#!/usr/bin/env python3
"""Four peers play a network match on 127.0.0.1.

lan_match.py DUSKFRONT SCRIPTS_FOLDER [--net-sim L,J,LOSS] [--defence]
lan_match.py DUSKFRONT SCRIPTS_FOLDER --hostile HOSTILE_PEER [--flood RATE,SECONDS]

A host (host.input) opens a survival room; once its room is announced the
clients (client.input) start, each finds the one room, joins and readies.
The host starts the match; everyone plays until a game hour has passed (the
host runs at the nearest zombies and shoots one, which falls on every peer);
the host quits to the results and takes everyone back to the room, where every
peer readies again; then the host's run ends and the clients fall back to
the main city on their own. With --defence the room is a defence room and
the match (host_defence.input, client_defence.input) is played on "Net2004"
into its first wave, where the host opens a supply crate for everyone and
buys a battery at a vending machine, which every peer hears of. Every copy runs headless on wall-clock time
with its own data folder and a free pair of ports, and writes a report
(--net-report) that compare_reports.py checks.

With --hostile the fourth peer is tests/net/hostile_peer, which plays along
until its role stands and then sends its table of attacks and a flood; the
host (host_hostile.input) and the two clients (client_hostile.input) play
the match to the results and end there. The host must log the refusals,
cut a flood (default none) off, and its report must show the attacks
changed nothing.

The check fails when a copy exits with another status than 0, logs an
error other than the two every match logs (with --hostile, the host's
reports of the hostile peer's malformed frames), misses a step, when the
reports disagree, or when the whole match takes 300 s or more. KEEP_WORK=1
keeps the scratch folder.
"""
import argparse
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time

# Errors a match logs by design: a hub event with no listener and the
# results' second load of an already loaded reward video.
EXPECTED_ERRORS = ("OnQualityLvlChanged is not Registered", "广告已经加载")
LIMIT_SECONDS = 300
# What the host reports of the hostile peer's frames, and the refusals and
# the flood cut it must log.
HOSTILE_ERRORS = ("Net: dropped a message from connection", "called on server")
HOSTILE_REFUSALS = ("Net: dropped a message from connection", "Refused ")
FLOOD_REFUSALS = ("messages dropped",)


def free_port_pair():
    """A base port B with B and B + 1 free for UDP on 127.0.0.1."""
    for _ in range(50):
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.bind(("127.0.0.1", 0))
            base = s.getsockname()[1]
        if base >= 65535:
            continue
        try:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as a, \
                    socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as b:
                a.bind(("127.0.0.1", base))
                b.bind(("127.0.0.1", base + 1))
            return base
        except OSError:
            continue
    raise SystemExit("lan_match: no two free ports side by side")


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("exe", help="the duskfront program")
    parser.add_argument("scripts", help="the folder of the input scripts")
    parser.add_argument("--net-sim", dest="sim", help="LATENCY,JITTER,LOSS for every copy")
    parser.add_argument("--defence", action="store_true", help="a defence room on Net2004")
    parser.add_argument("--hostile", help="the hostile peer program, in place of the third client")
    parser.add_argument("--flood", default="0,0", help="the hostile peer's flood, RATE,SECONDS")
    parser.add_argument("--trace", action="store_true",
                        help="the host logs where its role and each enemy stand, every frame "
                             "(always in the honest survival match, whose host script needs it)")
    options = parser.parse_args(argv[1:])
    sim, defence, flood = options.sim, options.defence, options.flood
    hostile = os.path.abspath(options.hostile) if options.hostile else None
    clients = 2 if hostile else 3
    exe, scripts = os.path.abspath(options.exe), os.path.abspath(options.scripts)
    work = tempfile.mkdtemp(prefix="duskfront-lan-match.")
    base = free_port_pair()
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)

    def start(name, script):
        folder = os.path.join(work, name)
        os.makedirs(folder)
        command = [exe, "--headless", "--realtime", "--frames", "30000", "--data-dir", folder,
                   "--net-ports", str(base), "--net-report", os.path.join(work, name + ".jsonl"),
                   "--input", os.path.join(scripts, script)]
        if sim:
            command += ["--net-sim", sim]
        # The survival host's script stops its run by where the trace puts it.
        if name == "host" and (options.trace or not (defence or hostile)):
            command += ["--fight-trace"]
        err = open(os.path.join(work, name + ".stderr"), "w")
        return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=err, env=env), folder

    began = time.monotonic()
    suffix = "_hostile" if hostile else "_defence" if defence else ""
    peers = [("host",) + start("host", "host%s.input" % suffix)]
    host_log = os.path.join(peers[0][2], "duskfront.log")
    while "开始发送广播" not in read(host_log):
        if peers[0][1].poll() is not None or time.monotonic() - began > 120:
            break
        time.sleep(0.2)
    else:
        for n in range(1, clients + 1):
            peers.append(("client%d" % n,) + start("client%d" % n, "client%s.input" % suffix))
            time.sleep(0.3)
    attacker = None
    if hostile and len(peers) == clients + 1:
        # It joins last, once the honest clients are in the room.
        time.sleep(20)
        attacker = subprocess.Popen([hostile, "--port", str(base), "--after", "3", "--flood", flood,
                                     "--seconds", "200"], stdout=subprocess.PIPE,
                                    stderr=open(os.path.join(work, "hostile.stderr"), "w"), text=True)

    failed = []
    for name, process, folder in peers:
        left = max(1, LIMIT_SECONDS - (time.monotonic() - began))
        try:
            status = process.wait(timeout=left)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            status = "killed after %d s" % LIMIT_SECONDS
        if status != 0:
            failed.append("%s: exited with %s" % (name, status))
    attack = None
    if attacker:
        try:
            out, _ = attacker.communicate(timeout=max(1, LIMIT_SECONDS - (time.monotonic() - began)))
        except subprocess.TimeoutExpired:
            attacker.kill()
            out, _ = attacker.communicate()
        print("hostile_peer: " + out.strip())
        try:
            attack = json.loads(out.strip().splitlines()[-1])
        except (ValueError, IndexError):
            attack = None
        if attacker.returncode != 0 or not attack:
            failed.append("hostile_peer: exited with %s before its cases and flood" % attacker.returncode)
        elif flood.split(",")[-1] != "0" and not attack.get("cutOff"):
            failed.append("hostile_peer: the host never cut the flood off")
    seconds = time.monotonic() - began
    if len(peers) != clients + 1:
        failed.append("host: the room was never announced")

    for name, _, folder in peers:
        log = read(os.path.join(folder, "duskfront.log"))
        steps = (("Loaded scene 11 Net2004", "UILevel: defence results", "Defence: wave 1 starts",
                  "crate \"Supply0\" opened") if defence else
                 ("Loaded scene 10 Net1004", "UILevel: survival results", "Hour 1: 9"))
        if defence:
            steps += ("Shop bought battery",) if name == "host" else ("a team-mate bought battery",)
        for step in steps:
            if step not in log:
                failed.append("%s: no \"%s\" in the log" % (name, step))
        allowed = EXPECTED_ERRORS + (HOSTILE_ERRORS if hostile and name == "host" else ())
        for line in log.splitlines():
            if line.startswith("[error]") and not any(e in line for e in allowed):
                failed.append("%s: %s" % (name, line))
        ready = log.count(" of 4 ready")
        if name == "host" and ready < (1 if hostile else 2):
            failed.append("host: the room was not ready %s (%d times)" % ("once" if hostile else "twice", ready))
        if hostile and name == "host":
            for refusal in HOSTILE_REFUSALS + (FLOOD_REFUSALS if flood.split(",")[-1] != "0" else ()):
                if refusal not in log:
                    failed.append("host: no refusal \"%s\" in the log" % refusal)

    # The honest survival match: the host's zombie falls on every peer.
    if not defence and not hostile:
        kills = {}
        for name, _, folder in peers:
            found = re.search(r"Level over Net1004: .*kills (\d+)", read(os.path.join(folder, "duskfront.log")))
            kills[name] = int(found.group(1)) if found else None
        if len(set(kills.values())) != 1 or not all(k and k >= 1 for k in kills.values()):
            failed.append("the kills differ or none fell: %s" % kills)

    reports = [os.path.join(work, name + ".jsonl") for name, _, _ in peers]
    if hostile:
        # What the attacks aimed at: the purse, the slots, the healths.
        for text in read(reports[0]).splitlines():
            line = json.loads(text)
            if line.get("event") != "hour":
                continue
            slots = [p["slot"] for p in line["players"]]
            if len(set(slots)) != len(slots) or not all(s in ("P1", "P2", "P3", "P4") for s in slots):
                failed.append("host: the slots changed at hour %d: %s" % (line["hour"], slots))
            if line["gold"] != 1000:
                failed.append("host: the gold changed at hour %d: %d" % (line["hour"], line["gold"]))
            hurt = [p for p in line["players"] if p["hp"] <= 0]
            if hurt:
                failed.append("host: players down at hour %d: %s" % (line["hour"], hurt))
    compare = subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "compare_reports.py")] +
                             reports + ["--min-hours", "0" if defence else "1"], capture_output=True, text=True)
    sys.stdout.write(compare.stdout)
    if compare.returncode != 0:
        failed.append("the reports disagree:\n" + compare.stderr + compare.stdout)

    print("lan_match: %d peers in %.0f s%s" % (len(peers), seconds, " under " + sim if sim else ""))
    for report in reports:
        lines = read(report).splitlines()
        if lines:
            print("%s: %s" % (os.path.basename(report), lines[-1][:400]))
    if failed:
        for f in failed:
            print("lan_match: " + f, file=sys.stderr)
        for name, _, folder in peers:
            print("--- %s, last lines:" % name, file=sys.stderr)
            print("\n".join(read(os.path.join(folder, "duskfront.log")).splitlines()[-25:]), file=sys.stderr)
            print(read(os.path.join(work, name + ".stderr"))[-2000:], file=sys.stderr)
    if os.environ.get("KEEP_WORK"):
        print("lan_match: kept " + work)
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
