"""The offroad scene's seven buses, "Busses/Bus 0".."Bus 6" in the garage's order, all hidden.

Each is the city's bus of the same index, placed in the scene (not cloned): OffRoadManager takes
the chosen one where it stands and moves it to the level's start; the opening cut-scene shows
it. On top of the city's behaviours each carries PlayerOffRoad (its pick-up zone, toll plaza
and door sequence), a door camera and the point at the door that walking passengers head for.
Fuel: a FUEL_TANK-unit tank that burns FUEL_BURN units a second at full throttle; the
autopilot's run of the trail burns about a unit per 25 m, so a stretch longer than about 1.4 km
needs a refill on the way (levels 12, 13 and 14).
"""
import copy
import json

from city.buses import bus

FUEL_TANK = 26.0
FUEL_BURN = 0.45
OFFROAD_ONLY_LOSES = {"NavMeshObstacle"}


def door_cam():
    return {"name": "Door Cam", "active": False, "position": [3, 4.5, 17],
            "rotation": [16, 168, 0], "components": [
                {"type": "Camera", "fieldOfView": 55, "farClipPlane": 400, "depth": 3,
                 "excludeLayers": ["MiniMap"]},
                {"type": "Animator", "clip": "animations/door_cam.json"}]}


def offroad_bus(index, start):
    made = json.loads(json.dumps(copy.deepcopy(bus(index))).replace("BusTemplates/", "Busses/"))
    path = f"Busses/Bus {index}"
    made["position"] = list(start[0])
    made["rotation"] = list(start[1])
    comps = [c for c in made["components"] if c["type"] not in OFFROAD_ONLY_LOSES]
    for c in comps:
        if c["type"] == "VehicleController":
            c.update({"engineRunning": False, "useFuel": True, "fuelTank": FUEL_TANK,
                      "fuelTankCapacity": FUEL_TANK, "fuelConsumption": FUEL_BURN})
    door = next(ch for ch in made["children"] if ch["name"] == "Door")
    comps.append({"type": "PlayerOffRoad", "Door": f"{path}/Door Animator",
                  "DoorCam": f"{path}/Door Cam", "Destination": f"{path}/Destination"})
    made["components"] = comps
    made["children"] = made["children"] + [
        door_cam(), {"name": "Destination", "position": door["position"]}]
    return made


def busses(start):
    return {"name": "Busses", "children": [offroad_bus(i, start) for i in range(7)]}
