"""The "Highway" environment, far east of the city: a straight divided road 1.6 km long running
north (+z), two 3.75 m lanes and a shoulder each way, a median barrier, guard rails, trees,
bridges and sign gantries. Traffic keeps right, so the northbound carriageway is the east one
(x > X0). The median stops short of the ends, where the traffic turns round. Also the Highway levels, the Multiplayer race with its three opponents and the two
traffic groups, which all live on it."""
from common import (BED_LENGTH, ROAD_Y, box_collider, drivable, grass, model, obj,
                    spawn_pair)
from levels import stop_level
from stops import finish_trigger

X0 = 2000.0                  # centre line of the median
LENGTH = 1600.0              # z from 0 to LENGTH
MEDIAN = 2.0                 # half width of the median
CARRIAGEWAY = 10.0           # two lanes and a shoulder
INNER_LANE = X0 + MEDIAN + 1.875
OUTER_LANE = X0 + MEDIAN + 5.625
LANE_SPLIT = X0 + MEDIAN + 3.75
TRIGGER_X = X0 + MEDIAN + 5.5
KERB = X0 + MEDIAN + CARRIAGEWAY + 2.5 - TRIGGER_X  # shelters just beyond the guard rail
RAIL_X = X0 + MEDIAN + CARRIAGEWAY + 0.3
LEVELS = 15
STOP_GAP = 14.0              # guard rail left open this far either side of a stop
RACE_START, RACE_FINISH = 100.0, 900.0
RACE_SECONDS = 75.0          # how long an opponent takes over the race route


def level_stops(level):
    """Spawn and stop z of a Highway level: 450 m at level 0 up to 1.43 km at level 14, spread
    over the length of the road."""
    length = 450.0 + 70.0 * level
    start = 40.0 + (LENGTH - 120.0 - length) * ((level * 7) % 15) / 14.0
    return start, [start + 0.3 * length, start + 0.62 * length, start + length]


def _stop_zs():
    return [z for level in range(LEVELS) for z in level_stops(level)[1]]


def carriageway(name, side):
    centre = (X0 + side * (MEDIAN + CARRIAGEWAY / 2), ROAD_Y, LENGTH / 2)
    marks = [obj("Asphalt", (0, 0.002, 0), scale=(CARRIAGEWAY, 1, LENGTH),
                 components=[model("ground", "#38393c")]),
             obj("Edge Line", (side * (CARRIAGEWAY / 2 - 2.5), 0.006, 0),
                 scale=(0.15, 1, LENGTH), components=[model("lot_line")]),
             obj("Median Line", (-side * (CARRIAGEWAY / 2 - 0.2), 0.006, 0),
                 scale=(0.15, 1, LENGTH), components=[model("lot_line")])]
    for k in range(int(LENGTH / 12)):
        marks.append(obj(f"Dash {k}", (side * (-CARRIAGEWAY / 2 + 3.75), 0.006,
                                       -LENGTH / 2 + 12.0 * k + 6.0), scale=(0.15, 1, 4.0),
                         components=[model("lot_line")]))
    return drivable(name, centre, (CARRIAGEWAY, LENGTH), marks)


def rail(name, x, z0, z1, height=0.9, color="#b8bcc0"):
    """A barrier along z, solid in pieces no longer than BED_LENGTH."""
    length = z1 - z0
    n = max(1, int(-(-length // BED_LENGTH)))
    pieces = [obj(f"Piece {k}", (0, 0, -length / 2 + length / n * (k + 0.5)),
                  components=[box_collider((0.4, height, length / n), (0, height / 2, 0))])
              for k in range(n)]
    return obj(name, (x, ROAD_Y, (z0 + z1) / 2),
               children=[obj("Model", (0, height / 2, 0), scale=(0.4, height, length),
                             components=[model("box", color)])] + pieces)


def end_wall(name, z):
    width = 2 * (MEDIAN + CARRIAGEWAY) + 1
    return obj(name, (X0, ROAD_Y, z), components=[box_collider((width, 1.2, 0.4), (0, 0.6, 0))],
               children=[obj("Model", (0, 0.6, 0), scale=(width, 1.2, 0.4),
                             components=[model("box", "#c8c8c0")])])


def guard_rails():
    """The outer rails, broken at every stop so passengers can walk through."""
    out = []
    gaps = sorted(_stop_zs())
    for side, label in ((1, "East"), (-1, "West")):
        z, k = 0.0, 0
        cuts = gaps if side == 1 else []
        for g in cuts + [LENGTH + STOP_GAP]:
            end = min(g - STOP_GAP, LENGTH)
            if end > z + 1.0:
                out.append(rail(f"Rail {label} {k}", X0 + side * (RAIL_X - X0), z, end))
                k += 1
            z = max(z, g + STOP_GAP)
    return out


def bridge(index, z):
    deck_y = 7.0
    parts = [obj("Deck", (0, deck_y, 0), scale=(70, 1.0, 12), components=[model("box",
                                                                                "#9a9a94")]),
             obj("Parapet North", (0, deck_y + 1.0, 5.8), scale=(70, 1.0, 0.4),
                 components=[model("box", "#b8b8b0")]),
             obj("Parapet South", (0, deck_y + 1.0, -5.8), scale=(70, 1.0, 0.4),
                 components=[model("box", "#b8b8b0")])]
    for k, x in enumerate((-16.0, 0.0, 16.0)):
        parts.append(obj(f"Pillar {k}", (x, 0, 0), components=[
            box_collider((1.2, deck_y, 1.2), (0, deck_y / 2, 0))],
            children=[obj("Model", (0, deck_y / 2, 0), scale=(1.2, deck_y, 1.2),
                          components=[model("box", "#8a8a84")])]))
    return obj(f"Bridge {index}", (X0, ROAD_Y, z), children=parts)


def gantry(index, z):
    span = 2 * (MEDIAN + CARRIAGEWAY) + 4
    return obj(f"Sign Gantry {index}", (X0, ROAD_Y, z), children=[
        obj("Beam", (0, 7.0, 0), scale=(span, 0.5, 0.5), components=[model("box", "#8a8d91")]),
        obj("Post East", (span / 2, 3.5, 0), scale=(0.4, 7, 0.4),
            components=[model("box", "#8a8d91")]),
        obj("Post West", (-span / 2, 3.5, 0), scale=(0.4, 7, 0.4),
            components=[model("box", "#8a8d91")]),
        obj("Sign", (MEDIAN + CARRIAGEWAY / 2, 6.0, -0.3), scale=(8, 2.2, 0.15),
            components=[model("box", "#1c6c3c")])])


def highway():
    children = [grass("Ground", (X0, ROAD_Y, LENGTH / 2), (240, LENGTH + 200), "#5f8f45"),
                carriageway("Northbound", 1), carriageway("Southbound", -1),
                rail("Median Barrier", X0, 35.0, LENGTH - 35.0, 1.1, "#c8c8c0"),
                end_wall("End Wall South", 0.0), end_wall("End Wall North", LENGTH)]
    children += guard_rails()
    children.append(rail("Rail West", X0 - (RAIL_X - X0), 0.0, LENGTH))
    for k, z in enumerate((350.0, 820.0, 1280.0)):
        children.append(bridge(k, z))
    for k, z in enumerate((200.0, 650.0, 1120.0, 1500.0)):
        children.append(gantry(k, z))
    for k in range(int(LENGTH / 40)):
        z = 20.0 + 40.0 * k
        children.append(obj(f"Tree E{k}", (X0 + 22.0 + (k % 3) * 4, 0, z),
                            components=[model("tree")]))
        children.append(obj(f"Tree W{k}", (X0 - 22.0 - (k % 2) * 5, 0, z + 20.0),
                            components=[model("tree")]))
    return obj("Highway", active=False, children=children)


def highway_level(level):
    root = f"HighwayLevels/Level {level}"
    start, zs = level_stops(level)
    places = [((TRIGGER_X, ROAD_Y, z), 0.0) for z in zs]
    checkpoints, coins = [], []
    legs = [start] + zs
    for a, b in zip(legs, legs[1:]):
        checkpoints.append(((LANE_SPLIT, ROAD_Y, (a + b) / 2), 0.0))
        for k in range(3):
            coins.append((LANE_SPLIT, ROAD_Y, a + (b - a) * 0.25 + 6.0 * k))
    line = [(OUTER_LANE, ROAD_Y, start)] + [place for place, _ in places]
    return stop_level(root, ((OUTER_LANE, ROAD_Y, start), 0.0), places, KERB, checkpoints,
                      coins, 3 + level % 4, line)


def highway_levels():
    return [highway_level(level) for level in range(LEVELS)]


def race_points(lane_x, wiggle):
    """An opponent's route: up its lane, then into the middle of the finish."""
    third = (RACE_FINISH - RACE_START) / 3
    pts = [(lane_x, ROAD_Y, RACE_START + third), (lane_x + wiggle, ROAD_Y, RACE_START + 2 * third),
           (lane_x, ROAD_Y, RACE_FINISH - 60.0), (X0 + MEDIAN + 4.5, ROAD_Y, RACE_FINISH - 20.0),
           (X0 + MEDIAN + 4.5, ROAD_Y, RACE_FINISH + 1.0)]
    return [[round(c, 3) for c in p] for p in pts]


def route_length(start, points):
    total, at = 0.0, start
    for p in points:
        total += ((p[0] - at[0]) ** 2 + (p[2] - at[2]) ** 2) ** 0.5
        at = p
    return total


def multiplayer_mode():
    spawn = (OUTER_LANE, ROAD_Y, RACE_START)
    finish = finish_trigger("MultiplayerMode", ((X0 + MEDIAN + 5.0, ROAD_Y, RACE_FINISH), 0.0),
                            active=True, size=[10.0, 4.0, 14.0])
    banner = obj("Finish Banner", (X0 + MEDIAN + 5.0, 0, RACE_FINISH + 7.0), children=[
        obj("Banner", (0, 6.0, 0), scale=(11, 1.2, 0.2),
            components=[model("box", "#ffffff", texture="checker:#ffffff,#1c1c1e")]),
        obj("Post East", (5.6, 3.0, 0), scale=(0.3, 6, 0.3), components=[model("box")]),
        obj("Post West", (-5.6, 3.0, 0), scale=(0.3, 6, 0.3), components=[model("box")])])
    return obj("MultiplayerMode", active=False,
               children=spawn_pair(spawn, 0.0) + [finish, banner])


OPPONENT_COLORS = ["#c8302c", "#2c6ac8", "#3aa050"]


def opponent(index):
    start = (INNER_LANE, ROAD_Y, RACE_START - 4.0 * index)
    points = race_points(INNER_LANE, [0.0, 0.6, -0.6][index])
    # Sets off from standstill at `acceleration`: allow for the time that takes.
    accel = 2.5
    speed = route_length(start, points) / RACE_SECONDS
    speed = route_length(start, points) / (RACE_SECONDS - speed / (2 * accel))
    return obj(f"Opponent {index}", start, [0, 0, 0], tag="Opponent", active=False,
               components=[
                   {"type": "Rigidbody", "isKinematic": True, "useGravity": False,
                    "mass": 10000},
                   box_collider((2.5, 2.4, 11.0), (0, 1.85, 0)),
                   {"type": "NavMeshAgent", "speed": round(speed, 3), "radius": 1.3,
                    "height": 3.2, "acceleration": accel, "angularSpeed": 90},
                   {"type": "WaypointMover", "enabled": False, "points": points,
                    "loop": False, "arrivalDistance": 4.0}],
               children=[obj("Body", components=[model("bus", OPPONENT_COLORS[index])])])


def opponents():
    return obj("Opponents", children=[opponent(i) for i in range(3)])
