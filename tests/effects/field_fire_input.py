#!/usr/bin/env python3
"""Writes tests/effects/field_fire.input, the script of the enemy field's
fire run (tests/effects/field_fire.sh), from the plan below:
python3 tests/effects/field_fire_input.py > tests/effects/field_fire.input

The role (C10001 with WUZI, at the birth point (0, 0, -30) facing north)
stands, throws a grenade 15 m ahead into the group of twelve 30001 (all born
at BornCentre) coming from the north while all twelve stand within its
blast, none within 0.8 m outside its edge (the frames are taken from a
--fight-trace run: the grenade blows up 45 frames after its key is let go),
then fires: at the oil barrel OilWest, at the south wall (the west wall is
metal and beyond WUZI's 30 m), at the metal crate, then a sweep across the
group; then it lets go of fire for the last seconds, so that every effect
copy is back in its pool when the run ends. The aims are those of the field
hunt's script (tests/enemies/field_input.py): a finger drag on free screen,
1 degree of yaw per 5 px.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "enemies"))
import field_input  # noqa: E402

HEADER = """\
# The enemy field's fire run (tests/effects/field_fire.sh), written by
# tests/effects/field_fire_input.py from its plan: edit the plan there and
# write this file again. Frame 1 is the first frame with the role C10001
# standing at the birth point (0, 0, -30), facing north, WUZI in hand. G held
# aims the grenade and throws it on release; Space holds the fire button;
# finger 1 drags on free screen to aim.
"""

# (frame, key event): G held aims the grenade 15 m straight ahead (north) and
# throws it on release, while the whole group stands there (before it
# spreads past the blast's edge) and before any shot.
KEYS = [
    (137, "key-down G"),
    (147, "key-up G"),
]

# (until frame, centre, half width[, fire]), from field_input.FIRST_AIM on.
AIMS = [
    (860, -109.3, 0.5),  # OilWest at (-20, 0, -37)
    (920, 180, 0.5),     # the south wall at z -40.5 (the west wall is beyond WUZI's reach)
    (1000, -10.3, 0.3),  # MetalCrate at (-4, 1, -8)
    (1600, 0, 30),       # the group
    (1900, 0, 0, False),
]


def main():
    text = field_input.script(KEYS, AIMS)
    print(HEADER + text[len(field_input.HEADER):], end="")


if __name__ == "__main__":
    main()
