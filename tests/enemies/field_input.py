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
those enemies stand in the run.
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
    (4255, "key-down W"),
    (4575, "key-up W"),
    (4585, "key-down S"),
    (5010, "key-up S"),
]

# (until frame, centre, half width[, fire]): the aims, in order, each from the
# frame the one before it ended (the first from FIRST_AIM). Fire is held
# unless the aim says False.
AIMS = [
    # The first wave: a sweep while the enemies come, then one aim an enemy.
    (1600, 0, 30),
    (1688, -4.4, 0.8),
    (2010, -13.5, 0.8),
    (2085, -13.5, 0.8),
    (2204, -28.9, 0.8),
    (2594, 11.6, 0.8),
    (2850, 16.1, 0.8),
    (2860, 16.1, 0.8),
    (2976, 19.3, 0.8),
    (3008, 27.7, 0.8),
    (3315, 27.9, 0.8),
    (3510, 33.4, 0.8),
    (3810, 90.0, 0.8),
    (3981, -70.7, 0.8),
    (4101, -70.7, 0),
    (4221, -70.7, 0),
    # The second wave: fire let go while the role walks north and back
    # (KEYS) and the enemies come; then one aim an enemy.
    (4230, -70.7, 0, False),
    (4250, 0, 0, False),
    (5730, 0, 0, False),
    (5931, -10.6, 0.8),
    (6440, 0.5, 0.8),
    (6566, 10.8, 0.8),
    (6870, 11.1, 0.8),
    (7057, 16.1, 0.8),
    (7340, 20.9, 0.8),
    (7773, 24.0, 0.8),
    (7924, 34.7, 0.8),
    (8224, -6.3, 0.8),
    (8555, -25.1, 0.8),
    (8678, -33.2, 0.8),
    (8978, -90.0, 0.8),
    (9066, 90.0, 0.8),
    (9186, 90.0, 0),
    (9306, 90.0, 0),
]
FIRST_AIM = 800


def aim(events, frame, turn, half, until):
    """One finger press from `frame` to `until`: it turns the role by `turn`
    degrees, then sweeps HALF degrees to and fro about there. A drag starts
    only once the finger is 10 px from its press, and the moves before that
    do not turn: the press first moves 10 px off and back, so that every later
    move counts in full. Returns the yaw turned in all and the frame after."""
    x, y = FINGER
    events.append((frame, f"pointer-down 1 {x} {y}"))
    events.append((frame + 1, f"pointer-move 1 {x + 10} {y}"))
    events.append((frame + 2, f"pointer-move 1 {x} {y}"))
    frame += 3

    def move_to(target, pixels_per_frame):
        nonlocal x, frame
        steps = max(1, round(abs(target - x) / (pixels_per_frame * FRAMES_PER_MOVE)))
        start = x
        for i in range(1, steps + 1):
            events.append((frame, f"pointer-move 1 {start + (target - start) * i / steps:g} {y}"))
            frame += FRAMES_PER_MOVE
        x = target

    move_to(x + (turn - half) * PIXELS_PER_DEGREE, TURN_PIXELS_PER_FRAME)
    turned = turn - half
    direction = 1
    sweep = 2 * half * PIXELS_PER_DEGREE
    while half > 0 and frame + sweep / SWEEP_PIXELS_PER_FRAME + FRAMES_PER_MOVE <= until:
        move_to(x + sweep * direction, SWEEP_PIXELS_PER_FRAME)
        turned += 2 * half * direction
        direction = -direction
    frame = max(frame, until)
    events.append((frame, f"pointer-up 1 {x:g} {y}"))
    return turned, frame + 2


def main(keys=KEYS, aims=AIMS):
    events = list(keys)
    frame, yaw, firing = FIRST_AIM, 0.0, False
    for until, centre, half, *fire in aims:
        fire = fire[0] if fire else True
        if fire != firing:
            events.append((frame, "key-down Space" if fire else "key-up Space"))
            firing = fire
        turned, frame = aim(events, frame, centre - yaw, half, until)
        yaw += turned
    print(HEADER, end="")
    for frame, event in sorted(events, key=lambda e: e[0]):
        print(frame, event)


if __name__ == "__main__":
    main()
