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
    (3949, "key-down W"),
    (4269, "key-up W"),
    (4279, "key-down S"),
    (4704, "key-up S"),
]

# (until frame, centre, half width[, fire]): the aims, in order, each from the
# frame the one before it ended (the first from FIRST_AIM). Fire is held
# unless the aim says False.
AIMS = [
    # The first wave: a sweep while the enemies come, then one aim an enemy
    # (a few for one that moves).
    (1600, 0, 30),
    (1652, -4.1, 0.8),
    (1706, 27.7, 0.8),
    (1748, -57.6, 0.8),
    (1765, -59.2, 0.8),
    (1777, -61.3, 0.8),
    (1882, -59.6, 0.8),
    (1908, -61.4, 0.8),
    (1933, -63.2, 0.8),
    (1945, -65.0, 0.8),
    (1982, -66.8, 0.8),
    (2008, -68.6, 0.8),
    (2020, -70.4, 0.8),
    (2124, -11.2, 0.8),
    (2330, 34.1, 0.8),
    (2351, 5.4, 0.8),
    (2357, -2.3, 0.8),
    (2394, -70.5, 0.8),
    (2446, 50.5, 0.8),
    (2470, 52.3, 0.8),
    (2630, 19.0, 0.8),
    (2792, 18.9, 0.8),
    (2925, 12.1, 0.8),
    (2936, -31.8, 0.8),
    (2975, 61.4, 0.8),
    (3184, -13.7, 0.8),
    (3306, 16.2, 0.8),
    (3432, 8.8, 0.8),
    (3558, 27.9, 0.8),
    (3677, -29.1, 0.8),
    # The second wave: fire let go while the role walks north and back
    # (KEYS) and the enemies come; then one aim an enemy.
    (4719, 0, 0, False),
    (4845, 19.3, 0.8),
    (4974, -15.2, 0.8),
    (5136, 35.6, 0.8),
    (5334, 12.6, 0.8),
    (5344, 11.2, 0.8),
    (5373, 33.9, 0.8),
    (5404, -10.1, 0.8),
    (5416, -12.9, 0.8),
    (5522, 15.7, 0.8),
    (5531, 17.4, 0.8),
    (5585, -27.7, 0.8),
    (5910, -40.9, 0.8),
    (6108, 26.6, 0.8),
    (6148, 37.4, 0.8),
    (6198, 12.7, 0.8),
    (6466, -1.7, 0.8),
    (6643, -1.7, 0.8),
    (6666, -21.9, 0.8),
    (6720, 20.5, 0.8),
    (6846, -1.4, 0.8),
    (6863, 15.5, 0.8),
    (6872, 17.2, 0.8),
    (6969, 12.6, 0.8),
    (7091, 22.4, 0.8),
    (7242, 1.8, 0.8),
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
