#!/usr/bin/env python3
"""Takes the enemy field hunt's aims from runs and writes them into the plan
of tests/enemies/field_input.py (its KEYS and AIMS):

    python3 tests/enemies/field_fit.py build/duskfront build/tests/prefs_set
    python3 tests/enemies/field_input.py > tests/enemies/field.input

Needed when a change alters how the enemies move, hit or die, or how the
shots fly: the old aims then miss. The fixed parts of the plan stay: the
first wave's walk and its opening sweep, the second wave's walk. Then, aim
after aim, a run with the plan so far and the next aim held long
(duskfront --fight-trace logs where the eyes and every live enemy stand each
frame) shows where to cut it:

- the aim is at the nearest live enemy of a kind that has already hurt the
  role (the check wants every kind to hurt it; until one of them has, the
  role waits with fire let go, PATIENCE frames at most), from where the
  eyes stand at its start;
- it ends when that enemy dies, when the enemy has moved more than
  DRIFT degrees off the line of fire (the next aim follows it), or when it
  has gone LOST frames without a hit (something stands in the way: the
  next aim takes another enemy for a while; when none is left, the role
  walks STEP frames north, towards the enemies, fire let go).

An aim's moves do not depend on its end (field_input.aim), so the run of the
cut plan is the probe's run up to the cut. A probe is a whole run up to the
aim's end: the fit takes a few minutes.
"""

import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import field_input  # noqa: E402

ENEMIES = "30001:4,40009:4,40017:4,40015:4,30006:4"
WAVES = 2
WAVE_SIZE = 20
KINDS = {"30001", "40009", "40017", "40015", "30006"}
HALF = 0.8      # degrees swept either side of an enemy
HOLD = 600      # frames an aim is probed for
DRIFT = 1.6     # degrees off the line of fire that end an aim
LOST = 150      # frames without a hit that end an aim
SKIP = 300      # frames an enemy out of reach is left alone
PATIENCE = 300  # frames the role waits for a kind to hurt it before shooting it anyway
STEP = 60       # frames the role walks north when no enemy in sight can be hit
LAST_FRAME = 10000

# The fixed parts: the first wave's walk north and back and its sweep while
# the enemies come; the second wave's walk (frames after its start) and the
# frames it waits with fire let go for every enemy to find the role.
FIRST_WAVE_KEYS = [(30, "key-down W"), (120, "key-up W"), (130, "key-down S"), (730, "key-up S")]
FIRST_SWEEP = (1600, 0, 30)
SECOND_WAVE_KEYS = [(30, "key-down W"), (350, "key-up W"), (360, "key-down S"), (785, "key-up S")]
SECOND_WAVE_WAIT = 800


class Runs:
    """Runs of the game on a data folder prepared as the hunt's check does."""

    def __init__(self, exe, prefs_set):
        self.exe = exe
        self.folder = tempfile.mkdtemp(prefix="field-fit.")
        self.base = os.path.join(self.folder, "base")
        os.mkdir(self.base)
        self.game(self.base, ["--headless", "--frames", "60"])
        subprocess.run([prefs_set, os.path.join(self.base, "prefs.db"), "M134=5", "DBS=5"], check=True)

    def game(self, data, args):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.setdefault("SDL_VIDEODRIVER", "offscreen")
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        subprocess.run([self.exe, "--data-dir", data] + args, env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def play(self, keys, aims, frames):
        """The spy's lines of a traced run of the plan, frames counted from
        the script's frame 1."""
        script = os.path.join(self.folder, "probe.input")
        with open(script, "w") as f:
            f.write(field_input.script(keys, aims))
        data = os.path.join(self.folder, "data")
        shutil.rmtree(data, ignore_errors=True)
        shutil.copytree(self.base, data)
        self.game(data, ["--headless", "--frames", str(frames + 500), "--fight", "EnemyField",
                         "--fight-role", "C10001", "--fight-weapons", "M134,DBS", "--fight-enemies", ENEMIES,
                         "--fight-waves", str(WAVES), "--input", script, "--fight-trace"])
        with open(os.path.join(data, "duskfront.log"), encoding="utf-8") as f:
            return Spy(f)

    def close(self):
        shutil.rmtree(self.folder, ignore_errors=True)


class Spy:
    """A run's spy lines: where everyone stood each frame, and the events."""

    def __init__(self, log):
        self.frames, self.lines, start = {}, [], None
        for raw in log:
            if not raw.startswith("[log] HubSpy: "):
                continue
            frame, text = raw[len("[log] HubSpy: "):].rstrip("\n").split(" ", 1)
            frame = int(frame)
            if start is None:
                start = frame  # the spy starts listening the frame before the script's frame 1
            frame -= start
            if text.startswith("trace "):
                head, *enemies = text.split(" | ")
                h = head.split()
                eye = (float(h[2]), float(h[3]), float(h[5]))
                live = {}
                for e in enemies:
                    name, ident, x, z, hp = e.split()
                    live[ident] = (name, float(x), float(z), int(hp))
                self.frames[frame] = (eye, live)
            else:
                self.lines.append((frame, text))

    def count(self, prefix, upto):
        return sum(1 for f, t in self.lines if f <= upto and t.startswith(prefix))

    def hurt_by(self, upto):
        return {t.split()[2] for f, t in self.lines if f <= upto and t.startswith("role DoDamage")}

    def first(self, prefix):
        return next((f for f, t in self.lines if t.startswith(prefix)), None)


def bearing(eye, x, z):
    return math.degrees(math.atan2(x - eye[0], z - eye[1]))


def off(a, b):
    return abs((a - b + 180) % 360 - 180)


def cut(probe, start, target, hp, centre, turn):
    """Where an aim at `target` (with `hp` at `start`) ends, and why."""
    settled = start + 9 + int(turn / 3)  # the press, then 3 degrees a frame
    last_hit = start
    for t in range(start + 1, start + HOLD):
        if t not in probe.frames:
            continue
        eye, live = probe.frames[t]
        if target not in live or live[target][3] <= 0:
            return t, "dead"
        if live[target][3] < hp:
            last_hit, hp = t, live[target][3]
        _, x, z, _ = live[target]
        if t > settled and off(bearing(eye, x, z), centre) > DRIFT:
            return t, "drift"
        if t > settled and t - last_hit > LOST:
            return t, "lost"
    return start + HOLD, "held"


FIRST_WAVE_NOTE = ("The first wave: a sweep while the enemies come, then one aim an enemy\n"
                   "(a few for one that moves).")
SECOND_WAVE_NOTE = ("The second wave: fire let go while the role walks north and back\n"
                    "(KEYS) and the enemies come; then one aim an enemy.")


def fit(runs, log):
    """The plan's keys, aims and notes (a comment before the aim of that index)."""
    keys, aims = list(FIRST_WAVE_KEYS), [FIRST_SWEEP]
    notes = {0: FIRST_WAVE_NOTE}
    end = FIRST_SWEEP[0]
    probe = runs.play(keys, aims, end + 10)
    skipped, following, wave, waiting = {}, None, 1, None
    while end < LAST_FRAME:
        start = end + 2
        eye, live = probe.frames[start]
        live = {i: e for i, e in live.items() if e[3] > 0}
        dead = probe.count("enemy Drop ", start)
        if dead >= WAVES * WAVE_SIZE:
            return keys, aims, notes
        if not live and dead >= WAVE_SIZE * wave:
            wait = runs.play(keys, aims + [(start + 1500, 0, 0, False)], start + 1500)
            began = wait.first(f"wave {wave + 1} start")
            keys += [(began + f, event) for f, event in SECOND_WAVE_KEYS]
            notes[len(aims)] = SECOND_WAVE_NOTE
            aims.append((began + SECOND_WAVE_WAIT, 0, 0, False))
            wave += 1
            end = began + SECOND_WAVE_WAIT
            probe = runs.play(keys, aims, end + 10)
            print(f"wave {wave} from {began}", file=log)
            continue
        if not live:  # the wave is still coming: wait
            aims.append((start + 30, 0, 0, False))
            end = start + 30
            probe = runs.play(keys, aims, end + 10)
            continue
        hurt = probe.hurt_by(start)
        ready = {i: e for i, e in live.items() if e[0] in hurt or e[0] not in KINDS}
        waiting = (waiting or start) if not ready else None
        if not ready and start - waiting > PATIENCE:
            print(f"{start}: no kind left to hurt the role", file=log)
            ready, waiting = live, None
        if not ready:
            aims.append((start + 30, eye[2], 0, False))  # wait, fire let go
            end = start + 30
            probe = runs.play(keys, aims, end + 10)
            continue
        choice = [i for i in ready if skipped.get(i, 0) < start]
        if not choice:
            keys += [(start, "key-down W"), (start + STEP, "key-up W")]
            aims.append((start + STEP, eye[2], 0, False))
            end = start + STEP
            skipped.clear()
            probe = runs.play(keys, aims, end + 10)
            print(f"{start}: nothing in sight can be hit; a step north", file=log)
            continue
        target = following if following in choice else min(
            choice, key=lambda i: math.hypot(ready[i][1] - eye[0], ready[i][2] - eye[1]))
        name, x, z, hp = ready[target]
        centre = round(bearing(eye, x, z), 1)
        probe = runs.play(keys, aims + [(start + HOLD, centre, HALF)], start + HOLD)
        end, why = cut(probe, start, target, hp, centre, off(centre, eye[2]))
        end = max(end, start + 4)
        aims.append((end, centre, HALF))
        following = target if why in ("drift", "held") else None
        if why == "lost":
            skipped[target] = end + SKIP
        print(f"aim {start}-{end} at {name} {target} {centre}: {why}", file=log)
    raise SystemExit("field_fit: the enemies were not all down by frame %d" % LAST_FRAME)


def write_plan(keys, aims, notes):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "field_input.py")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    table = "KEYS = [\n" + "".join(f'    ({f}, "{e}"),\n' for f, e in keys) + "]\n"
    lo = text.index("KEYS = [")
    text = text[:lo] + table + text[text.index("]\n", lo) + 2:]
    rows = []
    for i, aim in enumerate(aims):
        rows += [f"    # {line}\n" for line in notes.get(i, "").splitlines()]
        if len(aim) == 4 and not aim[3]:
            rows.append(f"    ({aim[0]}, {aim[1]}, {aim[2]}, False),\n")
        else:
            rows.append(f"    ({aim[0]}, {aim[1]}, {aim[2]}),\n")
    lo = text.index("AIMS = [")
    hi = text.index("]\nFIRST_AIM", lo) + 2
    text = text[:lo] + "AIMS = [\n" + "".join(rows) + "]\n" + text[hi:]
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: field_fit.py <duskfront> <prefs_set>")
    runs = Runs(sys.argv[1], sys.argv[2])
    try:
        keys, aims, notes = fit(runs, sys.stderr)
    finally:
        runs.close()
    write_plan(keys, aims, notes)


if __name__ == "__main__":
    main()
