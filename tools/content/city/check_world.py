#!/usr/bin/env python3
"""Checks world_objects() against the city scene's contract: the object paths, child 0 and 1 of
every level root, the triggers each kind of level needs, and that every spawn point and trigger
stands on a drivable surface whose top is the road height.
Run from anywhere: python3 tools/content/city/check_world.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import ROAD_Y, SPAWN_Y  # noqa: E402
from world import world_objects  # noqa: E402

faults = []


def fault(message):
    faults.append(message)


def child(o, name):
    return next((c for c in o.get("children", []) if c["name"] == name), None)


def components(o):
    return {c["type"]: c for c in o.get("components", [])}


def surfaces(env):
    """(xmin, xmax, zmin, zmax) of each unrotated drivable slab directly under `env`."""
    out = []
    for o in env.get("children", []):
        s = components(o).get("NavMeshSurface")
        if not s:
            continue
        if o.get("rotation", [0, 0, 0]) != [0, 0, 0]:
            fault(f"{env['name']}/{o['name']}: a drivable slab is expected unrotated")
        p = o.get("position", [0, 0, 0])
        top = p[1] + s["center"][1] + s["size"][1] / 2
        if abs(top - ROAD_Y) > 1e-6:
            fault(f"{env['name']}/{o['name']}: surface top {top}, expected {ROAD_Y}")
        if not any("BoxCollider" in components(c) for c in [o] + o.get("children", [])):
            fault(f"{env['name']}/{o['name']}: a drivable slab needs a BoxCollider for wheels")
        hx, hz = s["size"][0] / 2, s["size"][2] / 2
        out.append((p[0] - hx, p[0] + hx, p[2] - hz, p[2] + hz))
    return out


def on_surface(p, slabs, margin=1.0):
    return any(a + margin <= p[0] <= b - margin and c + margin <= p[2] <= d - margin
               for a, b, c, d in slabs)


def check_root(path, root, slabs, needs):
    kids = root.get("children", [])
    if len(kids) < 2 or kids[0]["name"] != "Reset Point" or kids[1]["name"] != "Spawn Point":
        fault(f"{path}: children 0/1 must be Reset Point, Spawn Point")
        return
    if kids[0].get("tag") != "Reset Point":
        fault(f"{path}/Reset Point: tag must be Reset Point")
    spawn = kids[1]["position"]
    if abs(spawn[1] - SPAWN_Y) > 1e-6 or not on_surface(spawn, slabs):
        fault(f"{path}/Spawn Point: {spawn} is not 1 m above a road")
    for name, kind, shown in needs:
        o = child(root, name)
        if o is None:
            fault(f"{path}: no {name}")
            continue
        if o.get("active", True) != shown:
            fault(f"{path}/{name}: expected {'shown' if shown else 'hidden'}")
        if kind and kind not in components(o):
            fault(f"{path}/{name}: no {kind}")
        box = components(o).get("BoxCollider")
        if kind in ("Finish", "BoardPassengersTrigger"):
            if not box or not box.get("isTrigger"):
                fault(f"{path}/{name}: needs a trigger BoxCollider")
            if not on_surface(o["position"], slabs):
                fault(f"{path}/{name}: {o['position']} is off the road")
            names = [c["name"] for c in o.get("children", [])]
            if names[:2] != ["Park Point", "Cut Scene Camera"]:
                fault(f"{path}/{name}: children 0/1 are {names[:2]}")
            elif o["children"][1].get("active", True):
                fault(f"{path}/{name}/Cut Scene Camera: expected hidden")
    for o in kids:
        if o["name"].startswith(("Coin ", "Checkpoint ")):
            if not on_surface(o["position"], slabs, 0.0):
                fault(f"{path}/{o['name']}: {o['position']} is off the road")
    stop = child(root, "Bus Stop 1")
    if stop:
        group = stop["children"][0]
        if group["name"] != "Passengers" or not 3 <= len(group.get("children", [])) <= 6:
            fault(f"{path}/Bus Stop 1: child 0 must be Passengers holding 3..6 passengers")
        if stop["children"][1]["name"] != "Stop Marker":
            fault(f"{path}/Bus Stop 1: child 1 must be Stop Marker")
    gas = child(root, "Gas Station Stop")
    if gas and gas["children"][1]["name"] != "Stop Marker":
        fault(f"{path}/Gas Station Stop: child 1 must be Stop Marker")
    dest = child(root, "Bus Stop 2")
    if dest and not any(c.get("tag") == "Drop Off Point" for c in dest["children"]):
        fault(f"{path}/Bus Stop 2: no Drop Off Point")


STOP_LEVEL = [("Bus Stop 1", "BusStop", True),
              ("Board Passengers Trigger", "BoardPassengersTrigger", True),
              ("Gas Station Stop", "Animator", False),
              ("Board Passengers Trigger 2", "BoardPassengersTrigger", False),
              ("Bus Stop 2", "BusStop", False), ("Finish", "Finish", False)]
PARKING_LEVEL = [("Finish", "Finish", True)]
SHOWN_FINISH = [("Finish", "Finish", True)]


def check_traffic_car(path, o, highway):
    c = components(o)
    triggers = [b for b in o.get("components", [])
                if b["type"] == "BoxCollider" and b.get("isTrigger")]
    if o.get("tag") != "Traffic" or not triggers or "TrafficData" not in c:
        fault(f"{path}: tagged Traffic with a trigger collider and TrafficData")
    if "CarPath" not in c and "NavMeshAgent" not in c:
        fault(f"{path}: neither a CarPath nor a NavMeshAgent")
    if highway and "HighwayTarffic" not in c:
        fault(f"{path}: no HighwayTarffic")
    if "NavMeshAgent" in c and not any(
            "TrafficController" in components(k) for k in o.get("children", [])):
        fault(f"{path}: an agent car without a stop zone")


def main():
    objs = {o["name"]: o for o in world_objects()}
    expected = ["City", "Highway", "PickDropLevels", "ParkingLevels", "HighwayLevels",
                "MultiplayerMode", "FreeDriveMode", "Opponents", "HighwayTrafficAI",
                "MultiplayerTrafficAI"]
    for name in expected:
        if name not in objs:
            fault(f"no top-level {name}")
    for name in ("City", "Highway", "MultiplayerMode", "FreeDriveMode", "HighwayTrafficAI",
                 "MultiplayerTrafficAI"):
        if objs.get(name, {}).get("active", True):
            fault(f"{name}: expected hidden")
    city, highway = surfaces(objs["City"]), surfaces(objs["Highway"])
    for group, slabs, needs in (("PickDropLevels", city, STOP_LEVEL),
                                ("ParkingLevels", city, PARKING_LEVEL),
                                ("HighwayLevels", highway, STOP_LEVEL)):
        levels = objs[group].get("children", [])
        if [o["name"] for o in levels] != [f"Level {i}" for i in range(15)]:
            fault(f"{group}: expected Level 0..Level 14")
        for o in levels:
            if o.get("active", True):
                fault(f"{group}/{o['name']}: expected hidden")
            check_root(f"{group}/{o['name']}", o, slabs, needs)
        if group == "ParkingLevels":
            for o in levels:
                if not any(c.get("tag") == "Obstacle" for c in o["children"]):
                    fault(f"{group}/{o['name']}: no obstacles")
    check_root("MultiplayerMode", objs["MultiplayerMode"], highway, SHOWN_FINISH)
    check_root("FreeDriveMode", objs["FreeDriveMode"], city, SHOWN_FINISH)
    ops = objs["Opponents"].get("children", [])
    if [o["name"] for o in ops] != [f"Opponent {i}" for i in range(3)]:
        fault("Opponents: expected Opponent 0..2")
    for o in ops:
        c = components(o)
        mover = c.get("WaypointMover", {})
        if o.get("tag") != "Opponent" or o.get("active", True) or "NavMeshAgent" not in c:
            fault(f"Opponents/{o['name']}: hidden, tagged Opponent, with a NavMeshAgent")
        if mover.get("enabled", True) or mover.get("loop", True) or not mover.get("points"):
            fault(f"Opponents/{o['name']}: needs a disabled, non-looping WaypointMover")
        elif not on_surface(mover["points"][-1], highway):
            fault(f"Opponents/{o['name']}: the route ends off the road")
    for group in ("HighwayTrafficAI", "MultiplayerTrafficAI"):
        cars = [o for o in objs[group].get("children", []) if o["name"] != "Paths"]
        if not cars:
            fault(f"{group}: no cars")
        for o in cars:
            check_traffic_car(f"{group}/{o['name']}", o, highway=True)
    city_traffic = {o["name"]: o for o in objs["City"]["children"]}.get("Traffic", {})
    city_cars = [o for o in city_traffic.get("children", []) if o["name"] != "Paths"]
    for o in city_cars:
        check_traffic_car(f"City/Traffic/{o['name']}", o, highway=False)
    if sum("CarPath" in components(o) for o in city_cars) < 40:
        fault("City/Traffic: fewer than 40 path-following cars")
    if sum("NavMeshAgent" in components(o) for o in city_cars) < 8:
        fault("City/Traffic: fewer than 8 agent-driven cars")
    for f in faults:
        print("FAULT", f)
    print(f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
