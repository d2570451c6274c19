#!/usr/bin/env python3
"""Writes the fun scene (build index 4) under content/scenes/fun.json.

The playground (world), the nine short levels with their starts, the seven buses and the screen
with its controller, short-level manager and brake.
Run from the repository root: python3 tools/content/make_fun_scene.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from fun.buses import busses  # noqa: E402
from fun.hud import hud_objects  # noqa: E402
from fun.levels import levels  # noqa: E402
from fun.world import world_objects  # noqa: E402
from make_city_scene import bake_navigation, tidy  # noqa: E402


def fun_scene():
    level_objects, level_fields = levels()
    return tidy({"objects": hud_objects(level_fields) + world_objects() + level_objects +
                 [busses()]})


def main():
    with open(os.path.join("content", "scenes", "fun.json"), "w") as out:
        json.dump(fun_scene(), out, indent=1)
        out.write("\n")
    return bake_navigation(sys.argv, "Fun")


if __name__ == "__main__":
    sys.exit(main())
