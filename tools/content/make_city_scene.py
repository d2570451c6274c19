#!/usr/bin/env python3
"""Writes the city scene (build index 2) under content/scenes/city.json.

The scene is three parts: the world (environments, every mode's levels, opponents, traffic), the
seven bus templates and the screen with its cameras, sky, effects and controller.
Run from the repository root: python3 tools/content/make_city_scene.py [--bake NAVMESH_BAKE]; it
bakes the navigation meshes next to the scene with the built navmesh_bake tool.
"""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from city.buses import bus_templates  # noqa: E402
from city.hud import hud_objects  # noqa: E402
from city.world import world_objects  # noqa: E402
from traffic import write_walk_clips  # noqa: E402  (on the path city.world sets up)


def tidy(value):
    """Rounds floats to millimetres so the file stays readable and stable."""
    if isinstance(value, float):
        return round(value, 4)
    if isinstance(value, list):
        return [tidy(v) for v in value]
    if isinstance(value, dict):
        return {k: tidy(v) for k, v in value.items()}
    return value


# The roads' navmesh is cut for buses: coarse cells build a city of streets in a fraction of a
# second and keep a bus's centre 1.5 m from kerbs and walls.
NAVIGATION = {"name": "Navigation", "components": [
    {"type": "NavMeshConfig", "cellSize": 0.45, "agentRadius": 1.5, "agentHeight": 3.5}]}


def city_scene():
    return tidy({"objects": [NAVIGATION] + world_objects() + [bus_templates()] + hud_objects()})


def bake_navigation(argv, scene="City"):
    """Bakes a scene's navigation meshes (content/scenes/NAME.navmesh) from the scene just
    written, with the game's own builder: `--bake PATH/TO/navmesh_bake`, else the dev build's."""
    tool = argv[argv.index("--bake") + 1] if "--bake" in argv else os.path.join(
        "build", "dev", "tools", "navmesh_bake")
    if not os.path.exists(tool):
        print(f"{tool} not built: bake the navigation meshes with `navmesh_bake content {scene}` "
              "before committing, or every load of the scene builds them")
        return 1
    return subprocess.call([tool, "content", scene])


def main():
    with open(os.path.join("content", "scenes", "city.json"), "w") as out:
        json.dump(city_scene(), out, indent=1)
        out.write("\n")
    write_walk_clips("content")
    return bake_navigation(sys.argv)


if __name__ == "__main__":
    sys.exit(main())
