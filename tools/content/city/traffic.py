"""The traffic of the city scene as scene objects: node paths and the cars that follow them, the
agent-driven cars with their stop zones, the highway's two traffic groups and the pedestrians.

No two traffic vehicles can meet, by construction:
- every city car follows a loop of its own round one block, turning right at each corner, in one
  of the two lanes beside that block (the kerb lane or the inner lane). Keeping right with the
  block on its right, a loop only ever uses the lanes and the junction quarter next to its own
  block, so loops of different blocks never cross, and the two loops of one block are 3.5 m apart
  and nested at the corners;
- an agent-driven car has a block to itself: the kerb lane is its loop, the inner lane of that
  block stays empty so that however the agent steers round the bus it keeps clear of the next
  block's loops;
- the highway cars of a group share one loop (north in the northbound inner lane, south in the
  southbound inner lane, U-turns round the ends of the median) at one constant speed: they keep
  their spacing for ever.
Positions are metres, yaws degrees (0 faces +z)."""
import json
import math
import os

from city_grid import HALF, KERB_LANE, LINES, PITCH
from common import ROAD_Y, box_collider, model, obj, yaw_of

INNER_LANE = 1.75           # inner lane centre from the road's centre line
CAR_SIZE = (1.9, 1.6, 4.4)  # solid body: width, height, length
HIT_SIZE = (2.9, 1.8, 6.0)  # the hit volume the bus enters before it touches the body
CITY_SPEED = 9.0            # m/s on the straights
STOP_SECONDS = 1.5
KERB_STOP_SECONDS = 4.0     # a car letting someone out
CAR_MODELS = ["car", "van", "hatchback"]
# Only the cars and people near the bus are in the physics world (each costs the step alike).
PHYSICS_RANGE = {"type": "TrafficPhysicsRange", "range": 60.0, "margin": 15.0}
CAR_COLORS = ["#d8d8d8", "#2a2a2a", "#c8302c", "#2c6ac8", "#d8b020", "#3aa050", "#8a5a3a",
              "#7a3ac8"]



def _sharing_a_road(a, b):
    return abs(a[0] - b[0]) + abs(a[1] - b[1]) == 1


# Blocks whose kerb lane carries an agent-driven car: the dark squares of the south-west 4 x 4
# blocks, so that no two share a road and the blocks beside them are few.
AGENT_BLOCKS = [(x, z) for x in range(4) for z in range(4) if (x + z) % 2 == 0]
# An agent swings wide at corners and round the bus: the inner lanes of the blocks beside it
# stay empty. Every other block has a path car in its inner lane and its kerb lane.
INNER_BLOCKS = [(x, z) for x in range(6) for z in range(6)
                if (x, z) not in AGENT_BLOCKS
                and not any(_sharing_a_road((x, z), a) for a in AGENT_BLOCKS)]


def _block_loop(bx, bz, lane):
    """The corners of a block's loop in driving order (SW, NW, NE, SE: north up the west side,
    east along the north side, ...), `lane` metres from the roads' centre lines."""
    cx, cz = LINES[bx] + PITCH / 2, LINES[bz] + PITCH / 2
    h = PITCH / 2 - lane
    return [(cx - h, cz - h), (cx - h, cz + h), (cx + h, cz + h), (cx + h, cz - h)]


def _toward(a, b, d):
    length = math.dist(a, b)
    return (a[0] + (b[0] - a[0]) * d / length, a[1] + (b[1] - a[1]) * d / length)


def _arc_end(node, neighbour, distance):
    if math.dist(node, neighbour) <= distance:
        return neighbour
    return _toward(node, neighbour, distance)


class Node:
    def __init__(self, xz, speed, curve=False, stop=False, smooth=False, stop_time=1.0,
                 entry=2.0, exit_=2.0):
        self.xz, self.speed, self.curve, self.stop, self.smooth = xz, speed, curve, stop, smooth
        self.stop_time, self.entry, self.exit = stop_time, entry, exit_


def city_nodes(bx, bz, lane, start_side, stops, kerb_stop=None):
    """Nodes of one loop round block (bx, bz): a plain node where the car starts, a curve node
    at every corner and, on the sides in `stops`, a smooth stop before the junction with a
    plain node after it (a curve straight after a smooth stop would ramp up at every sample).
    On side `kerb_stop` the middle node is a plain stop, as at a bus stop."""
    corners = _block_loop(bx, bz, lane)
    # The arc cuts the corner, more widely from the inner lane. A car waiting at the stop has
    # its nose a metre short of the junction (the kerb line, HALF from the crossing road's
    # centre line), and the node after the stop lies before the arc begins.
    entry = 3.5 if lane == KERB_LANE else 6.0
    corner_to_kerb_line = (PITCH / 2 - lane) - (PITCH / 2 - HALF)
    stop_back = max(corner_to_kerb_line + CAR_SIZE[2] / 2 + 1.0, entry + 2.0)
    nodes = []
    for k in range(4):
        side = (start_side + k) % 4
        a, b = corners[side], corners[(side + 1) % 4]
        length = math.dist(a, b)
        if side in stops:
            nodes.append(Node(_toward(a, b, length - stop_back - 12.0), CITY_SPEED))
            nodes.append(Node(_toward(a, b, length - stop_back), CITY_SPEED, stop=True,
                              smooth=True, stop_time=STOP_SECONDS))
            nodes.append(Node(_toward(a, b, length - entry - 0.5), CITY_SPEED))
        else:
            halt = side == kerb_stop and k > 0  # never the node the car starts on
            nodes.append(Node(_toward(a, b, length / 2), CITY_SPEED, stop=halt,
                              stop_time=KERB_STOP_SECONDS))
        nodes.append(Node(b, CITY_SPEED * 0.7, curve=True, entry=entry, exit_=entry))
    return nodes


def _node_objects(car_path, nodes):
    """The nodes as children of a NodeParent at the origin: linked both ways (a loop), curve
    ends computed as the editor saves them."""
    n = len(nodes)
    out = []
    for i, node in enumerate(nodes):
        before, after = nodes[(i - 1) % n], nodes[(i + 1) % n]
        script = {"type": "NodeScript", "Speed": round(node.speed, 3),
                  "BefNode": f"{car_path['parent']}/Node {(i - 1) % n}",
                  "AftNode": f"{car_path['parent']}/Node {(i + 1) % n}",
                  "Car": car_path["car"]}
        if node.curve:
            start = _arc_end(node.xz, before.xz, node.entry)
            end = _arc_end(node.xz, after.xz, node.exit)
            script.update({"CurvePoint": True, "EntryDistance": node.entry,
                           "ExitDistance": node.exit,
                           "CurveStartPoint": [round(start[0], 4), ROAD_Y, round(start[1], 4)],
                           "CurveEndPoint": [round(end[0], 4), ROAD_Y, round(end[1], 4)]})
        if node.stop:
            script.update({"StopPoint": True, "SmoothStopping": node.smooth,
                           "StopTime": node.stop_time})
        out.append(obj(f"Node {i}", (node.xz[0], ROAD_Y, node.xz[1]), components=[script]))
    return out


# Heard only near the camera, quietly under the bus: each car's hum a little higher or lower than
# the next one's, so a queue of them does not drone in one note.
CAR_HUM_VOLUME = 0.35
CAR_HUM_REACH = 35.0    # metres
STEPS_VOLUME = 0.3
STEPS_REACH = 10.0


def car_hum(index):
    return {"type": "AudioSource", "clip": "car_engine", "loop": True, "playOnAwake": True,
            "volume": CAR_HUM_VOLUME, "pitch": round(0.85 + 0.05 * (index % 7), 2),
            "spatialBlend": 1.0, "maxDistance": CAR_HUM_REACH}


def _car_body(index):
    return [model(CAR_MODELS[index % len(CAR_MODELS)], CAR_COLORS[index % len(CAR_COLORS)]),
            box_collider(CAR_SIZE, (0, CAR_SIZE[1] / 2, 0)),
            box_collider(HIT_SIZE, (0, HIT_SIZE[1] / 2 + 0.1, 0), trigger=True),
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 1200},
            car_hum(index)]


def path_car(group, index, nodes, extra=None):
    """A car on its own node path, standing on the path's first node facing the second, and
    its NodeParent under `group`/Paths."""
    car = f"{group}/Car {index}"
    parent = f"{group}/Paths/Car {index}"
    first, second = nodes[0].xz, nodes[1].xz
    yaw = yaw_of((second[0] - first[0], 0.0, second[1] - first[1]))
    path = {"type": "CarPath", "NodeParent": parent, "Repeat": True,
            "Nodes": [f"{parent}/Node {i}" for i in range(len(nodes))]}
    components = _car_body(index) + [path, {"type": "TrafficData"}] + (extra or [])
    return (obj(f"Car {index}", (first[0], ROAD_Y, first[1]), [0, yaw, 0], tag="Traffic",
                layer="Traffic", components=components),
            obj(f"Car {index}", children=_node_objects({"parent": parent, "car": car}, nodes)))


def city_path_cars(group):
    """A car in the kerb lane of every block without an agent car, and in the inner lane of the
    INNER_BLOCKS; two corners of each loop have a smooth stop before them."""
    loops = []
    for bx in range(6):
        for bz in range(6):
            if (bx, bz) not in AGENT_BLOCKS:
                loops.append((bx, bz, KERB_LANE))
            if (bx, bz) in INNER_BLOCKS:
                loops.append((bx, bz, INNER_LANE))
    cars, paths = [], []
    for k, (bx, bz, lane) in enumerate(loops):
        start_side = (bx + 2 * bz + (lane == INNER_LANE)) % 4
        stops = {(start_side + 1) % 4, (start_side + 3) % 4}
        # A few kerb-lane cars also halt halfway along the side opposite their start.
        kerb_stop = (start_side + 2) % 4 if lane == KERB_LANE and k % 5 == 2 else None
        car, path = path_car(group, k, city_nodes(bx, bz, lane, start_side, stops, kerb_stop))
        cars.append(car)
        paths.append(path)
    return cars, paths


def agent_car(index, bx, bz):
    """A car driven by a navigation agent round its block's kerb lane, with a stop zone ahead
    of it that the bus's "MyPlayer" sensor fills."""
    corners = _block_loop(bx, bz, KERB_LANE)
    points = []
    for k in range(4):
        a, b = corners[k], corners[(k + 1) % 4]
        side = math.dist(a, b)
        for d in (10.0, side / 2, side - 10.0, side):
            p = _toward(a, b, d)
            points.append([round(p[0], 3), ROAD_Y, round(p[1], 3)])
    start = points[0]
    yaw = yaw_of((points[1][0] - start[0], 0.0, points[1][2] - start[2]))
    color = CAR_COLORS[(index + 3) % len(CAR_COLORS)]
    zone = obj("Stop Zone", (0, 0, 5.5), components=[
        {"type": "TrafficController"},
        box_collider((3.0, 2.0, 5.0), (0, 1.2, 0), trigger=True)])
    return obj(f"Agent Car {index}", start, [0, yaw, 0], tag="Traffic", layer="Traffic",
               components=_car_body(index)[1:] + [
                   model("van" if index % 2 else "car", color),
                   # Brisk steering keeps it in its lane round the corners; alone on its
                   # round, it meets no other agent, so it plans no avoidance of them.
                   {"type": "NavMeshAgent", "speed": 6.0, "radius": 1.2, "height": 1.8,
                    "acceleration": 20.0, "angularSpeed": 240, "obstacleAvoidanceQuality": 0},
                   {"type": "WaypointMover", "points": points, "loop": True,
                    "arrivalDistance": 3.0},
                   {"type": "TrafficData"}],
               children=[zone])


def city_traffic():
    """The city's "Traffic" object: path cars, their NodeParents and the agent cars."""
    group = "City/Traffic"
    cars, paths = city_path_cars(group)
    agents = [agent_car(i, bx, bz) for i, (bx, bz) in enumerate(AGENT_BLOCKS)]
    return obj("Traffic", components=[PHYSICS_RANGE],
               children=cars + agents + [obj("Paths", children=paths)])


# --- Highway -------------------------------------------------------------------------------

def highway_loop(x0, lane, z0, z1):
    """The corners of the highway loop: north up the east inner lane, west over the median's
    north end, south down the west inner lane, east over its south end."""
    xe, xw = x0 + lane, x0 - lane
    return [(xe, z0), (xe, z1), (xw, z1), (xw, z0)]


def highway_nodes(corners, speed, start_s):
    """A loop of the corners with a plain node where the car starts, `start_s` metres along
    it from the first corner; every U-turn corner is a curve node reaching half across."""
    legs = [(corners[i], corners[(i + 1) % 4]) for i in range(4)]
    at, s = None, start_s % sum(math.dist(a, b) for a, b in legs)
    for i, (a, b) in enumerate(legs):
        if s < math.dist(a, b):
            at = (i, _toward(a, b, s) if s > 0 else a)
            break
        s -= math.dist(a, b)
    leg, start = at
    half = math.dist(corners[1], corners[2]) / 2
    nodes = [Node(start, speed)]
    for k in range(1, 5):
        corner = corners[(leg + k) % 4]
        nodes.append(Node(corner, speed, curve=True, entry=half, exit_=half))
    return nodes


def highway_group(name, x0, lane, z0, z1, speed, starts):
    group = name
    corners = highway_loop(x0, lane, z0, z1)
    cars, paths = [], []
    for k, s in enumerate(starts):
        car, path = path_car(group, k, highway_nodes(corners, speed, s),
                             extra=[{"type": "HighwayTarffic"}])
        cars.append(car)
        paths.append(path)
    return obj(name, active=False, children=cars + [obj("Paths", children=paths)])


# --- Pedestrians ---------------------------------------------------------------------------

WALK_SPEED = 1.3   # m/s
TURN_SECONDS = 0.8
ROUTE_LENGTHS = (24.0, 32.0)
PAVEMENT_LINE = PITCH / 2 - 7.0 - 1.6  # from the block centre: the middle of the pavement


def walk_clip(length):
    """Out along the pavement, turn, back, turn: the "walk" state of a pedestrian whose route
    is `length` metres, with the body's bob on top."""
    leg = length / WALK_SPEED
    t = [0.0, leg, leg + TURN_SECONDS, 2 * leg + TURN_SECONDS, 2 * (leg + TURN_SECONDS)]
    position = [{"time": round(t[0], 3), "value": [0, 0, 0]},
                {"time": round(t[1], 3), "value": [0, 0, length]},
                {"time": round(t[2], 3), "value": [0, 0, length]},
                {"time": round(t[3], 3), "value": [0, 0, 0]},
                {"time": round(t[4], 3), "value": [0, 0, 0]}]
    rotation = [{"time": round(t[0], 3), "value": [0, 0, 0]},
                {"time": round(t[1], 3), "value": [0, 0, 0]},
                {"time": round(t[2], 3), "value": [0, 180, 0]},
                {"time": round(t[3], 3), "value": [0, 180, 0]},
                {"time": round(t[4], 3), "value": [0, 360, 0]}]
    bob = [{"time": round(0.3 * i, 3), "value": [0, 0.06 * (i % 2), 0]}
           for i in range(int(t[4] / 0.3) + 1)]
    return {"default": "walk", "states": {"walk": {
        "loop": True, "length": round(t[4], 3), "tracks": [
            {"path": "", "property": "position", "keys": position},
            {"path": "", "property": "rotation", "keys": rotation},
            {"path": "Body", "property": "position", "keys": bob}]}}}


def clip_name(length):
    return f"animations/pedestrian_walk_{int(length)}.json"


def write_walk_clips(content_dir):
    for length in ROUTE_LENGTHS:
        with open(os.path.join(content_dir, clip_name(length)), "w") as out:
            json.dump(walk_clip(length), out, indent=1)
            out.write("\n")


SHIRTS = ["#3a7ac8", "#c84a3a", "#3ac87a", "#c8b43a", "#8a3ac8", "#3ac8c0", "#e07a2a"]


def pedestrian(index, start, yaw, length):
    return obj(f"Pedestrian {index}", start, [0, yaw, 0], children=[
        obj("Person", components=[
            {"type": "Animator", "clip": clip_name(length)},
            {"type": "Pedestrian"},
            box_collider((0.6, 1.8, 0.6), (0, 0.9, 0)),
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 70},
            {"type": "AudioSource", "clip": "footsteps", "loop": True, "playOnAwake": True,
             "volume": STEPS_VOLUME, "spatialBlend": 1.0, "maxDistance": STEPS_REACH}],
            children=[obj("Body", components=[model("person", SHIRTS[index % len(SHIRTS)])])])])


def pedestrians(blocks, keep_clear, count):
    """`count` pedestrians on the pavements of `blocks` (building and park blocks), each
    walking a stretch of one side, none within 16 m of anything in `keep_clear` (the stops,
    board triggers, finishes and spawn points of every level)."""
    sides = [((-1, 0), 0.0), ((0, 1), 90.0), ((1, 0), 180.0), ((0, -1), 270.0)]
    candidates = []
    for rnd in range(4):
        for n, (bx, bz) in enumerate(blocks):
            side = (n + rnd * 3 + bx) % 4
            candidates.append((bx, bz, side, ROUTE_LENGTHS[(n + rnd) % 2], rnd % 2))
    out = []
    for bx, bz, side, length, half in candidates:
        if len(out) >= count:
            break
        cx, cz = LINES[bx] + PITCH / 2, LINES[bz] + PITCH / 2
        (nx, nz), yaw = sides[side]
        d = math.radians(yaw)
        fx, fz = math.sin(d), math.cos(d)
        shift = -length / 2 + (4.0 if half else -4.0)
        sx = cx + nx * PAVEMENT_LINE + fx * shift
        sz = cz + nz * PAVEMENT_LINE + fz * shift
        route = [(sx + fx * t, sz + fz * t) for t in range(0, int(length) + 1, 2)]
        if any(math.dist(p, (q[0], q[2])) < 16.0 for p in route for q in keep_clear):
            continue
        out.append(pedestrian(len(out), (sx, ROAD_Y + 0.15, sz), yaw, length))
    return obj("Pedestrians", components=[PHYSICS_RANGE], children=out)
