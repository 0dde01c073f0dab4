#!/usr/bin/env python3
"""Writes game/data/zovozevadu_levels.json, the 41 difficulty cards of the antagonist.

The curves are the design: level 0 walks slower than the player (3 m/s) so a new player can
always walk away; about level 12 it matches a walking player, at level 40 it nears a runner (6 m/s).
Footsteps quicken with the pace, the glow goes from a faint cold sheen (a dark shape at night) to a hot red, and the animations
speed up. Edit the curves here, run the script, commit both.
"""
import json
import os

LEVELS = 41


def ease(t):  # slow start, steady middle: the first levels stay gentle
    return t * t * (3 - 2 * t) * 0.5 + t * 0.5


cards = []
for level in range(LEVELS):
    t = level / (LEVELS - 1)
    e = ease(t)
    walk = 2.2 + (5.4 - 2.2) * e
    steps = 1.3 + (3.4 - 1.3) * e
    red = 0.07 + (4.0 - 0.07) * e
    green = 0.07 * (1 - e) + 0.05 * e
    blue = 0.09 * (1 - e) + 0.03 * e
    anim = 0.85 + (1.6 - 0.85) * e
    cards.append({
        "name": "Level %02d" % level,
        "speedWalkProgress": round(walk, 3),
        "footSpeedProgress": round(steps, 3),
        "matColorProgress": [round(red, 3), round(green, 3), round(blue, 3), 1],
        "animatorSpeed": round(anim, 3),
    })

doc = {"type": "VidadudExperience", "collection": "zovozevadu_levels", "assets": cards}
here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "game", "data", "zovozevadu_levels.json")
with open(out, "w") as f:
    f.write("{\n")
    f.write('  "type": "VidadudExperience",\n')
    f.write('  "collection": "zovozevadu_levels",\n')
    f.write('  "assets": [\n')
    f.write(",\n".join("    " + json.dumps(c) for c in cards))
    f.write("\n  ]\n}\n")
