"""The 15 Parking levels: from the road beside one of the two lots, in through the driveway and
into a marked bay. The finish is the bay, shown from the start; parked cars, cones and barriers
(tag "Obstacle") stand in the other bays and beside the way in, never on it. The drive grows from
about 60 m to about 200 m."""
from city_grid import HALF, KERB_LANE, LINES, PITCH, block_centre
from city_map import BAY_DEPTH, BAY_WIDTH, BAY_Z, BAYS, LOTS, bay_x
from common import ROAD_Y, box_collider, model, obj, route_line, spawn_pair
from stops import finish_trigger

LEVELS = 15
BAY_ORDER = [4, 3, 5, 2, 6, 1, 7, 4, 0, 8, 3, 5, 1, 7, 0]
CAR_COLORS = ["#c8302c", "#2c6ac8", "#e8e8e8", "#2a2a2a", "#3aa050", "#d8b020"]


def obstacle(name, position, yaw, model_name, size, color=None):
    """Solid, tagged and cut out of the navmesh so a driven route passes beside it."""
    return obj(name, position, [0, yaw, 0], tag="Obstacle", components=[
        model(model_name, color),
        box_collider(size, (0, size[1] / 2, 0)),
        {"type": "NavMeshObstacle", "size": [size[0] + 0.4, size[1], size[2] + 0.4],
         "center": [0, size[1] / 2, 0]}])


def spawn_x(centre, level):
    """Heading west along the lot's south road, `20 + 9 * level` metres east of the driveway,
    moved on past any junction so the whole bus stands on a straight road."""
    x = centre[0] + 20.0 + 9.0 * level
    for line in LINES:
        if abs(x - line) < HALF + 7.0:
            x = line + HALF + 7.0
    return x


def parking_level(level):
    root = f"ParkingLevels/Level {level}"
    lot = LOTS[level % 2]
    centre = block_centre(*lot)
    bay = BAY_ORDER[level]
    road_z = centre[2] - PITCH / 2
    spawn = (spawn_x(centre, level), ROAD_Y, road_z + KERB_LANE)
    bx, bz = bay_x(centre, bay), centre[2] + BAY_Z
    children = spawn_pair(spawn, 270.0)
    children.append(finish_trigger(root, ((bx, ROAD_Y, bz), 0.0), active=True,
                                   size=[4.0, 4.0, 12.0]))
    n = 0
    # Parked cars in other bays: more of them, and nearer, as the levels go on.
    for k in range(BAYS):
        if k == bay or abs(k - bay) > 1 + level // 3:
            continue
        n += 1
        children.append(obstacle(f"Parked Car {n}", (bay_x(centre, k), ROAD_Y, bz + 2.0),
                                 180.0 if k % 2 else 0.0, "car", [1.8, 1.5, 4.2],
                                 CAR_COLORS[(k + level) % len(CAR_COLORS)]))
    # Cones on the bay's back corners, outside its lines: the mouth stays open.
    for side in (-1, 1):
        n += 1
        children.append(obstacle(f"Cone {n}", (bx + side * (BAY_WIDTH / 2 + 0.7), ROAD_Y,
                                               bz + BAY_DEPTH / 2 - 0.5), 0.0,
                                 "traffic_cone", [0.5, 0.8, 0.5]))
    # From level 5: a cone line along the west side of the lot's aisle; from level 10 barriers
    # along its east side, both well clear of the way from the driveway to the bay.
    if level >= 5:
        for k in range(4):
            n += 1
            children.append(obstacle(f"Cone {n}", (centre[0] - 23.0, ROAD_Y,
                                                   centre[2] - 20.0 + 6.0 * k), 0.0,
                                     "traffic_cone", [0.5, 0.8, 0.5]))
    if level >= 10:
        for k in range(3):
            n += 1
            children.append(obstacle(f"Barrier {n}", (centre[0] + 22.0, ROAD_Y,
                                                      centre[2] - 18.0 + 7.0 * k), 0.0,
                                     "box", [0.6, 1.0, 4.0], "#e85a10"))
    # The way in: along the road to the driveway, up the aisle, across to the bay and into it.
    aisle_z = centre[2] + 2.0
    children.append(route_line(root, [spawn, (centre[0], ROAD_Y, spawn[2]),
                                      (centre[0], ROAD_Y, aisle_z), (bx, ROAD_Y, aisle_z),
                                      (bx, ROAD_Y, bz)]))
    return obj(f"Level {level}", active=False, children=children)


def parking_levels():
    return [parking_level(level) for level in range(LEVELS)]
