#!/usr/bin/env python3
"""Writes the offroad scene (build index 3) under content/scenes/offroad.json.

The hills (height field, painted mesh, trail navigation), the fifteen levels and the free-mode
set-up, the seven buses and the screen with its controller. Prints each level's ending,
length and climb.
Run from the repository root: python3 tools/content/make_offroad_scene.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_city_scene import bake_navigation, tidy  # noqa: E402
from offroad.buses import busses  # noqa: E402
from offroad.hud import hud_objects  # noqa: E402
from offroad.levels import LEVELS, levels, on_trail, yaw_rot  # noqa: E402
from offroad.terrain import STEP, arc_index, height_field, trail  # noqa: E402
from offroad.world import world_objects  # noqa: E402


def offroad_scene():
    points = trail()
    heights, paint = height_field(points)
    level_objects, level_fields, goals = levels(points)
    s = arc_index(points, LEVELS[0][0])
    start = (on_trail(points, s), yaw_rot(points, s))
    scene = {"objects": hud_objects(level_fields, start) + world_objects(points, heights, paint) +
             level_objects + [busses(start)]}
    summary = [{"level": n, "ending": ending, "metres": (e - s_) * STEP,
                "climb": round(max(p[1] for p in points[s_:e + 1]) - points[s_][1], 1)}
               for n, (ending, (s_, e)) in enumerate(goals)]
    return tidy(scene), summary


def main():
    scene, summary = offroad_scene()
    with open(os.path.join("content", "scenes", "offroad.json"), "w") as out:
        json.dump(scene, out, separators=(",", ":"))
        out.write("\n")
    for row in summary:
        print(row)
    return bake_navigation(sys.argv, "Offroad")


if __name__ == "__main__":
    sys.exit(main())
