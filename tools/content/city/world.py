"""The city scene's world as scene objects: both environments, the level roots of Career,
Parking and Highway, the Multiplayer and FreeDrive set-ups, the opponents and the traffic.
tools/content/make_city_scene.py adds the bus templates, the HUD and the controller around it.
`python3 tools/content/city/check_world.py` checks the result against the scene's contract."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from career import career_levels  # noqa: E402
from city_grid import KERB_LANE, LINES  # noqa: E402
from city_map import GAS_BLOCK, LOTS, city, gas_forecourt_centre  # noqa: E402
from common import ROAD_Y, obj, spawn_pair  # noqa: E402
from highway import (INNER_LANE, LENGTH, X0, highway, highway_levels,  # noqa: E402
                     multiplayer_mode, opponents)
from parking import parking_levels  # noqa: E402
from stops import finish_trigger  # noqa: E402
from traffic import city_traffic, highway_group, pedestrians  # noqa: E402

# The highway loops' U-turns, inside the ends of the median barrier.
U_TURN_SOUTH, U_TURN_NORTH = 25.0, LENGTH - 25.0
HIGHWAY_LOOP = 2 * (U_TURN_NORTH - U_TURN_SOUTH) + 4 * (INNER_LANE - X0)


def free_drive_mode():
    """Starts on the middle avenue heading north; the finish is the gas station's forecourt."""
    spawn = (LINES[3] + KERB_LANE, ROAD_Y, LINES[0] + 35.0)
    court = gas_forecourt_centre()
    finish = finish_trigger("FreeDriveMode", ((court[0] + 6.0, ROAD_Y, court[2] - 1.0), 0.0),
                            active=True)
    return obj("FreeDriveMode", active=False, children=spawn_pair(spawn, 0.0) + [finish])


KEEP_CLEAR = ("Spawn Point", "Bus Stop 1", "Bus Stop 2", "Gas Station Stop",
              "Board Passengers Trigger", "Board Passengers Trigger 2", "Finish")


def keep_clear_points(roots):
    """World positions of the stops, board triggers, finishes and spawn points under the level
    roots: where passengers wait and walk, and pedestrians keep away. Level roots stand at the
    origin and the pieces are their children."""
    out = []
    for root in roots:
        for level in root.get("children", []) if root["name"].endswith("Levels") else [root]:
            for o in level.get("children", []):
                if o["name"] in KEEP_CLEAR:
                    out.append(tuple(o["position"]))
    return out


def traffic_groups():
    """Highway mode's traffic and the race's: both carriageways' inner lanes. The race's cars
    all start north of its finish or far down the southbound side, and drive slower than the
    opponents, so that none catches up with one on the way."""
    lane = INNER_LANE - X0
    highway_starts = [HIGHWAY_LOOP * (k + 0.3) / 14 for k in range(14)]
    race_starts = [1000.0, 1350.0, 1700.0, 2050.0, 2400.0, 2700.0]
    return [highway_group("HighwayTrafficAI", X0, lane, U_TURN_SOUTH, U_TURN_NORTH, 16.0,
                          highway_starts),
            highway_group("MultiplayerTrafficAI", X0, lane, U_TURN_SOUTH, U_TURN_NORTH, 10.0,
                          race_starts)]


def city_blocks_with_pavements():
    return [(bx, bz) for bx in range(6) for bz in range(6)
            if (bx, bz) not in LOTS and (bx, bz) != GAS_BLOCK]


def world_objects():
    levels = [obj("PickDropLevels", children=career_levels()),
              obj("ParkingLevels", children=parking_levels()),
              obj("HighwayLevels", children=highway_levels()),
              multiplayer_mode(),
              free_drive_mode()]
    town = city()
    town["children"] += [city_traffic(),
                         pedestrians(city_blocks_with_pavements(),
                                     keep_clear_points(levels[:2] + [levels[4]]), 36)]
    return [town, highway()] + levels + [opponents()] + traffic_groups()


if __name__ == "__main__":
    import json
    print(json.dumps({"objects": world_objects()})[:200])
