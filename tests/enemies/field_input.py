#!/usr/bin/env python3
"""Writes tests/enemies/field.input, the enemy field hunt's replayed script,
from the plan below: python3 tests/enemies/field_input.py > tests/enemies/field.input

The role (C10001, at the birth point (0, 0, -30) facing north) walks where
each wave's enemies find it, backs up to the south wall, and holds the fire
button while a finger drags on free screen to turn it (the look control: 1
degree of yaw per 5 px across). Each aim of the plan sweeps the line of fire
to and fro over CENTRE +- HALF degrees (0 is north, 90 east) until its frame;
a turn between aims is a quick drag. The run repeats to the frame (the fight
seeds the game's random source), so the aims at single enemies follow where
those enemies stand in the run. An aim's moves do not depend on its end, so
the aims can be taken one at a time: each from where its enemy stood when
the aim before it ended, ending when that enemy dies or walks out of the
line of fire.
"""

HEADER = """\
# The enemy field hunt's script (tests/enemies/enemy_field_hunt.sh), written
# by tests/enemies/field_input.py from its plan: edit the plan there and
# write this file again. Frame 1 is the first frame with the role C10001
# standing at the birth point (0, 0, -30), facing north, M134 in hand and
# DBS carried. The keys walk it and hold the fire button (Space); finger 1
# drags on free screen to aim (1 degree of yaw per 5 px across).
"""

# Screen 1334 x 750: a finger on free screen, the middle of the view.
FINGER = (667, 400)
PIXELS_PER_DEGREE = 5
SWEEP_PIXELS_PER_FRAME = 2   # 0.4 degrees a frame
TURN_PIXELS_PER_FRAME = 15   # 3 degrees a frame
FRAMES_PER_MOVE = 3

# (frame, key event): walking, in frame order. The first wave: 3.9 m north,
# where every kind finds the role, then back to the south wall. The second
# wave: north again and back, once its enemies stand at their born points.
KEYS = [
    (30, "key-down W"),
    (120, "key-up W"),
    (130, "key-down S"),
    (730, "key-up S"),
    (4008, "key-down W"),
    (4328, "key-up W"),
    (4338, "key-down S"),
    (4763, "key-up S"),
]

# (until frame, centre, half width[, fire]): the aims, in order, each from the
# frame the one before it ended (the first from FIRST_AIM). Fire is held
# unless the aim says False.
AIMS = [
    # The first wave: a sweep while the enemies come, then one aim an enemy
    # (a few for one that moves).
    (1600, 0, 30),
    (1644, 27.1, 0.8),
    (1705, -4.8, 0.8),
    (1928, -5.7, 0.8),
    (1972, -52.7, 0.8),
    (2098, -54.7, 0.8),
    (2316, 17.8, 0.8),
    (2337, -36.5, 0.8),
    (2370, 25.8, 0.8),
    (2394, 23.6, 0.8),
    (2505, 19.2, 0.8),
    (2560, 19.2, 0.8),
    (2715, -14.9, 0.8),
    (2868, 11.7, 0.8),
    (2904, 86.7, 0.8),
    (2910, 75.2, 0.8),
    (3109, 33.1, 0.8),
    (3398, -28.6, 0.8),
    (3525, 10.4, 0.8),
    (3626, 16.0, 0.8),
    (3736, 27.8, 0.8),
    # The second wave: fire let go while the role walks north and back
    # (KEYS) and the enemies come; then one aim an enemy.
    (4778, 0, 0, False),
    (4894, 19.8, 0.8),
    (5036, -14.8, 0.8),
    (5205, 14.1, 0.8),
    (5409, -18.8, 0.8),
    (5526, 12.4, 0.8),
    (5551, -9.4, 0.8),
    (5582, -32.0, 0.8),
    (5630, 35.2, 0.8),
    (5742, 7.3, 0.8),
    (6061, -51.8, 0.8),
    (6288, 28.9, 0.8),
    (6338, -13.8, 0.8),
    (6709, -0.4, 0.8),
    (6728, 14.1, 0.8),
    (6783, -5.1, 0.8),
    (6979, -2.0, 0.8),
    (7029, 29.8, 0.8),
    (7076, 6.8, 0.8),
    (7228, 34.3, 0.8),
    (7378, 20.2, 0.8),
]
FIRST_AIM = 800


def aim(events, frame, turn, half, until):
    """One finger press from `frame` to `until`: it turns the role by `turn`
    degrees, then sweeps HALF degrees to and fro about there, and lifts at
    `until`, wherever the turn or the sweep has got to. A drag starts only
    once the finger is 10 px from its press, and the moves before that do
    not turn: the press first moves 10 px off and back, so that every later
    move counts in full. An aim's moves do not depend on its end, so a plan
    cut short at a frame replays like the longer one up to there. Returns
    the yaw turned in all and the frame after."""
    x, y = FINGER
    start = x
    events.append((frame, f"pointer-down 1 {x} {y}"))
    events.append((frame + 1, f"pointer-move 1 {x + 10} {y}"))
    events.append((frame + 2, f"pointer-move 1 {x} {y}"))
    frame += 3

    def legs():
        yield (turn - half) * PIXELS_PER_DEGREE, TURN_PIXELS_PER_FRAME
        direction = 1
        while half > 0:
            yield 2 * half * PIXELS_PER_DEGREE * direction, SWEEP_PIXELS_PER_FRAME
            direction = -direction

    for pixels, pixels_per_frame in legs():
        steps = max(1, round(abs(pixels) / (pixels_per_frame * FRAMES_PER_MOVE)))
        origin = x
        for i in range(1, steps + 1):
            if frame >= until:
                break
            x = origin + pixels * i / steps
            events.append((frame, f"pointer-move 1 {x:g} {y}"))
            frame += FRAMES_PER_MOVE
        if frame >= until:
            break
    frame = max(frame, until)
    events.append((frame, f"pointer-up 1 {x:g} {y}"))
    return (x - start) / PIXELS_PER_DEGREE, frame + 2


def turn_from(yaw, centre):
    """The shorter way round from `yaw` to `centre`, degrees."""
    return (centre - yaw + 180) % 360 - 180


def script(keys=KEYS, aims=AIMS):
    """The script's lines for a plan."""
    events = list(keys)
    frame, yaw, firing = FIRST_AIM, 0.0, False
    for until, centre, half, *fire in aims:
        fire = fire[0] if fire else True
        if fire != firing:
            events.append((frame, "key-down Space" if fire else "key-up Space"))
            firing = fire
        turned, frame = aim(events, frame, turn_from(yaw, centre), half, until)
        yaw += turned
    lines = [f"{frame} {event}" for frame, event in sorted(events, key=lambda e: e[0])]
    return HEADER + "\n".join(lines) + "\n"


def main():
    print(script(), end="")


if __name__ == "__main__":
    main()
