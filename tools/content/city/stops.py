"""The stop pieces of a Career or Highway level: the waiting stop with its passengers, the board
triggers, the gas-station stop and the destination stop with its drop-off point. Each stop object
stands on the pavement beside its trigger, turned like the road, so the trigger is `kerb` metres
to its left (the bus's door side faces the pavement)."""
from common import (ROAD_Y, at_height, model, obj, stop_marker, trigger_object)

WALK_CLIP = "animations/walk.json"
GAS_CLIP = "animations/gas_station.json"
SHIRTS = ["#3a7ac8", "#c84a3a", "#3ac87a", "#c8b43a", "#8a3ac8", "#3ac8c0"]


def passenger(index, local_position):
    """A waiting passenger: walks to the bus door when the bus arrives and vanishes when its
    kinematic body meets the door's trigger (see src/driving/Passenger.h)."""
    return obj(f"Passenger {index}", local_position, [0, -90, 0], components=[
        {"type": "Passenger"},
        {"type": "Animator", "clip": WALK_CLIP, "defaultState": "idle"},
        {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.9, 0]},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 70}],
        children=[obj("Body", components=[model("person", SHIRTS[index % len(SHIRTS)])])])


def passengers_group(count):
    spots = [(-0.6, 0.0, -1.2 + 1.0 * i) for i in range(count)]
    return obj("Passengers", children=[passenger(i + 1, p) for i, p in enumerate(spots)])


def shelter():
    # The model's open side is its +z; turned a quarter left it faces the road.
    return obj("Shelter", [0.6, 0, 0], [0, -90, 0], components=[model("bus_stop")])


def waiting_stop(name, position, yaw, kerb, count, active=True):
    return obj(name, at_height(position, ROAD_Y), [0, yaw, 0], active=active, components=[
        {"type": "BusStop"}],
        children=[passengers_group(count), stop_marker([-kerb, 0.01, 0]), shelter()])


def gas_station_stop(position, yaw, kerb):
    return obj("Gas Station Stop", at_height(position, ROAD_Y), [0, yaw, 0], active=False,
               components=[{"type": "Animator", "clip": GAS_CLIP}],
               children=[obj("Station", [-kerb / 2, 0, 0], components=[model("fuel_stop")]),
                         stop_marker([-kerb, 0.01, 0]),
                         obj("Attendant", [1.2, 0, 3.0], [0, -90, 0],
                             components=[model("person", "#1c8c3c")])])


def destination_stop(position, yaw, kerb):
    return obj("Bus Stop 2", at_height(position, ROAD_Y), [0, yaw, 0], active=False,
               components=[{"type": "BusStop"}],
               children=[obj("Passengers"), stop_marker([-kerb, 0.01, 0]), shelter(),
                         # On the pavement in front of the shelter, behind the bus's door:
                         # the passengers' whole walk stays in the cut-scene camera's view.
                         obj("Drop Off Point", [-1.0, 0, -4.0], tag="Drop Off Point")])


def board_trigger(name, root, place, active, kerb=None):
    position, yaw = place
    return trigger_object(name, position, yaw, {
        "type": "BoardPassengersTrigger",
        "cutSceneCamera": f"{root}/{name}/Cut Scene Camera",
        "stop1": f"{root}/Bus Stop 1",
        "stop3": f"{root}/Gas Station Stop",
        "boardTrigger2": f"{root}/Board Passengers Trigger 2",
        "stop2": f"{root}/Bus Stop 2",
        "finish": f"{root}/Finish"}, active=active, kerb=kerb)


def finish_trigger(root, place, active, size=None, kerb=None):
    position, yaw = place
    return trigger_object("Finish", position, yaw, {
        "type": "Finish", "cutSceneCamera": f"{root}/Finish/Cut Scene Camera"},
        active=active, size=size, kerb=kerb)
