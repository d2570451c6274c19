"""The city scene's world as scene objects: both environments, the level roots of Career,
Parking and Highway, the Multiplayer and FreeDrive set-ups, the opponents and the traffic.
tools/content/make_city_scene.py adds the bus templates, the HUD and the controller around it.
`python3 tools/content/city/check_world.py` checks the result against the scene's contract."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from career import career_levels  # noqa: E402
from city_grid import KERB_LANE, LINES  # noqa: E402
from city_map import city, gas_forecourt_centre  # noqa: E402
from common import ROAD_Y, obj, spawn_pair  # noqa: E402
from highway import (highway, highway_levels, multiplayer_mode, opponents,  # noqa: E402
                     traffic_groups)
from parking import parking_levels  # noqa: E402
from stops import finish_trigger  # noqa: E402


def free_drive_mode():
    """Starts on the middle avenue heading north; the finish is the gas station's forecourt."""
    spawn = (LINES[3] + KERB_LANE, ROAD_Y, LINES[0] + 35.0)
    court = gas_forecourt_centre()
    finish = finish_trigger("FreeDriveMode", ((court[0] + 6.0, ROAD_Y, court[2] - 1.0), 0.0),
                            active=True)
    return obj("FreeDriveMode", active=False, children=spawn_pair(spawn, 0.0) + [finish])


def world_objects():
    return [
        city(),
        highway(),
        obj("PickDropLevels", children=career_levels()),
        obj("ParkingLevels", children=parking_levels()),
        obj("HighwayLevels", children=highway_levels()),
        multiplayer_mode(),
        free_drive_mode(),
        opponents(),
    ] + traffic_groups()


if __name__ == "__main__":
    import json
    print(json.dumps({"objects": world_objects()})[:200])
