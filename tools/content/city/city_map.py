"""The "City" environment: the road grid (navmesh and wheel colliders on the carriageways only),
pavements, blocks of buildings, parks, bus-stop shelters, a gas station with its forecourt and
two parking lots. Authored hidden; the city modes show it."""
import random

from city_grid import (EXTENT, HALF, LINES, PAVEMENT, PITCH, ROAD_WIDTH, block_centre)
from common import ROAD_Y, box_collider, drivable, grass, model, obj

PIECE = 8.0  # length of one road piece; 56 m between junctions is seven of them
LOTS = [(1, 4), (1, 1)]         # parking lots, by block
GAS_BLOCK = (2, 3)
PARKS = [(0, 0), (2, 1), (5, 3), (3, 5), (1, 2), (4, 4)]
LOT_SIZE = 50.0                 # square asphalt inside the pavement ring
DRIVEWAY_WIDTH = 16.0
BAY_WIDTH, BAY_DEPTH, BAYS = 5.0, 14.0, 9
BAY_Z = 15.0                    # bay centres, metres north of the lot's centre
GAS_DRIVEWAY_X = 10.0           # the forecourt's driveway, east of the block's centre
FACADES = ["#d8cbb0", "#a8b8d9", "#d9a8a8", "#c8d8b0", "#e0d0e8", "#b0b0b0"]


def road_line(name, along_z, offset):
    """One straight road across the whole grid: a single surface and collider, drawn as pieces
    between the junctions and a plain square at each junction."""
    length = 2 * EXTENT
    size = (ROAD_WIDTH, length) if along_z else (length, ROAD_WIDTH)
    position = (offset, ROAD_Y, 0.0) if along_z else (0.0, ROAD_Y, offset)
    yaw = 0 if along_z else 90
    pieces = []
    for j in range(len(LINES) - 1):
        start = LINES[j] + HALF
        for k in range(int((PITCH - ROAD_WIDTH) / PIECE)):
            t = start + PIECE * (k + 0.5)
            local = (0.0, 0.0, t) if along_z else (t, 0.0, 0.0)
            pieces.append(obj(f"Piece {j}.{k}", local, [0, yaw, 0],
                              components=[model("road_4lane")]))
    if along_z:
        for j, z in enumerate(LINES):
            pieces.append(obj(f"Junction {j}", (0.0, 0.0, z),
                              components=[model("road_junction")]))
    return drivable(name, position, size, pieces)


def slab(name, centre, size, color, height=0.15, children=None):
    """A raised pavement or lawn: solid, never navmesh."""
    return obj(name, (centre[0], ROAD_Y, centre[2]),
               components=[box_collider((size[0], height, size[1]), (0, height / 2, 0))],
               children=[obj("Surface", (0, height / 2, 0), scale=(size[0], height, size[1]),
                             components=[model("box", color)])] + (children or []))


def building(name, position, yaw, width, depth, height, color):
    return obj(name, position, [0, yaw, 0],
               components=[box_collider((width, height, depth), (0, height / 2, 0))],
               children=[obj("Model", scale=(width / 10, height / 12, depth / 10),
                             components=[model("building", color)])])


def tree(name, position, solid=True):
    components = [model("tree")]
    if solid:
        components.append(box_collider((0.5, 3.0, 0.5), (0, 1.5, 0)))
    return obj(name, position, components=components)


def building_block(bx, bz, rng):
    centre = block_centre(bx, bz)
    inner = PITCH - ROAD_WIDTH
    children = []
    sides = [((0, 1), 0), ((0, -1), 180), ((1, 0), 90), ((-1, 0), 270)]
    for s, ((nx, nz), yaw) in enumerate(sides):
        for k, along in enumerate((-8.0, 8.0)):
            # The side's normal points at its road; `along` runs with the facade.
            x = nx * 20.0 + (along if nz else 0.0)
            z = nz * 20.0 + (along if nx else 0.0)
            height = rng.choice([9, 12, 15, 18, 24, 30])
            children.append(building(f"Building {s}.{k}", (x, 0.15, z), yaw, 12.0, 10.0,
                                     height, rng.choice(FACADES)))
    for k, (x, z) in enumerate(((21, 21), (-21, 21), (21, -21), (-21, -21))):
        children.append(tree(f"Corner Tree {k}", (x, 0.15, z)))
    return slab(f"Block {bx}.{bz}", centre, (inner, inner), "#a9a9a2", children=children)


def park_block(bx, bz):
    centre = block_centre(bx, bz)
    inner = PITCH - ROAD_WIDTH
    trees = [tree(f"Tree {i}.{j}", (-16.0 + 16.0 * i, 0.3, -16.0 + 16.0 * j))
             for i in range(3) for j in range(3) if (i, j) != (1, 1)]
    lawn = obj("Lawn", (0, 0.3 / 2, 0), scale=(inner - 2 * PAVEMENT, 0.3, inner - 2 * PAVEMENT),
               components=[model("box", "#4f9f4f")])
    pond = obj("Pond", (0, 0.31, 0), scale=(10, 0.02, 10), components=[model("cylinder",
                                                                                "#3a7ab0")])
    return slab(f"Park {bx}.{bz}", centre, (inner, inner), "#a9a9a2",
                children=[lawn, pond] + trees)


def kerb_ring(name, centre, gap_x, gap_width):
    """The pavement around a lot or forecourt: four kerbs, the south one split by the
    driveway at `gap_x` (from the centre)."""
    inner = PITCH - ROAD_WIDTH
    edge = inner / 2 - PAVEMENT / 2
    strips = [("North", (0, edge), (inner, PAVEMENT)), ("East", (edge, 0), (PAVEMENT, inner)),
              ("West", (-edge, 0), (PAVEMENT, inner))]
    west_len = inner / 2 + gap_x - gap_width / 2
    east_len = inner / 2 - gap_x - gap_width / 2
    strips.append(("South West", (-inner / 2 + west_len / 2, -edge), (west_len, PAVEMENT)))
    strips.append(("South East", (inner / 2 - east_len / 2, -edge), (east_len, PAVEMENT)))
    return [slab(f"{name} {label}", (centre[0] + dx, 0, centre[2] + dz), size, "#a9a9a2")
            for label, (dx, dz), size in strips]


def driveway(name, centre, gap_x, width):
    """Asphalt across the south pavement, overlapping the road and the lot by a metre."""
    z = centre[2] - PITCH / 2 + HALF + PAVEMENT / 2
    return drivable(name, (centre[0] + gap_x, ROAD_Y, z), (width, PAVEMENT + 2.0),
                    [obj("Asphalt", (0, 0.004, 0), scale=(width, 1, PAVEMENT + 2.0),
                         components=[model("ground", "#3a3b3e")])])


def bay_x(centre, bay):
    return centre[0] - (BAYS - 1) / 2 * BAY_WIDTH + BAY_WIDTH * bay


def parking_lot(index, bx, bz):
    centre = block_centre(bx, bz)
    lines = []
    for k in range(BAYS + 1):
        x = centre[0] - BAYS / 2 * BAY_WIDTH + BAY_WIDTH * k - centre[0]
        lines.append(obj(f"Line {k}", (x, 0.01, BAY_Z), scale=(0.15, 1, BAY_DEPTH),
                         components=[model("lot_line")]))
    lines.append(obj("Back Line", (0, 0.01, BAY_Z + BAY_DEPTH / 2),
                     scale=(BAYS * BAY_WIDTH, 1, 0.15), components=[model("lot_line")]))
    lines.append(obj("Asphalt", (0, 0.003, 0), scale=(LOT_SIZE, 1, LOT_SIZE),
                     components=[model("ground", "#45464a")]))
    lot = drivable(f"Parking Lot {index}", (centre[0], ROAD_Y, centre[2]), (LOT_SIZE, LOT_SIZE),
                   lines)
    return [lot, driveway(f"Parking Lot {index} Driveway", centre, 0.0, DRIVEWAY_WIDTH)] + \
        kerb_ring(f"Parking Lot {index} Kerb", centre, 0.0, DRIVEWAY_WIDTH)


def gas_forecourt_centre():
    c = block_centre(*GAS_BLOCK)
    return (c[0], ROAD_Y, c[2] - 11.0)


def gas_station_block():
    centre = block_centre(*GAS_BLOCK)
    court = gas_forecourt_centre()
    station = obj("Gas Station", (court[0] - 8.0, ROAD_Y, court[2] + 3.0), components=[
        model("gas_station"),
        box_collider((8, 4, 5), (0, 2, -8)),
        box_collider((5.2, 1.6, 2.4), (0, 0.8, 0)),
        {"type": "NavMeshObstacle", "size": [10.5, 2, 7.5], "center": [0, 1, 0]},
        {"type": "NavMeshObstacle", "size": [8.5, 4, 5.5], "center": [0, 2, -8]}])
    forecourt = drivable("Forecourt", court, (40.0, 28.0), [
        obj("Asphalt", (0, 0.003, 0), scale=(40, 1, 28), components=[model("ground",
                                                                           "#4a4b4e")])])
    back = slab("Gas Station Yard", (centre[0], 0, centre[2] + 16.0), (50.0, 18.0), "#a9a9a2",
                children=[building("Car Wash", (10, 0.15, 2), 180, 14, 8, 6, "#e8e8e8")])
    return [forecourt, station, back,
            driveway("Gas Station Driveway", centre, GAS_DRIVEWAY_X, 14.0)] + \
        kerb_ring("Gas Station Kerb", centre, GAS_DRIVEWAY_X, 14.0)


def shelters():
    """Shelters on the outer pavement of the ring road, away from every level's stops."""
    out = []
    for k, z in enumerate((-140.0, 0.0, 140.0)):
        out.append(obj(f"Shelter W{k}", (-EXTENT - 2.0, 0, z + 20.0), [0, 90, 0],
                       components=[model("bus_stop")]))
        out.append(obj(f"Shelter E{k}", (EXTENT + 2.0, 0, z - 20.0), [0, 270, 0],
                       components=[model("bus_stop")]))
    return out


def city():
    rng = random.Random(7)
    children = [grass("Ground", (0, ROAD_Y, 0), (2 * EXTENT + 200, 2 * EXTENT + 200), "#5a8f4f")]
    for i, offset in enumerate(LINES):
        children.append(road_line(f"Avenue {i}", True, offset))
        children.append(road_line(f"Street {i}", False, offset))
    for bx in range(6):
        for bz in range(6):
            if (bx, bz) in LOTS or (bx, bz) == GAS_BLOCK:
                continue
            children.append(park_block(bx, bz) if (bx, bz) in PARKS
                            else building_block(bx, bz, rng))
    for k, (bx, bz) in enumerate(LOTS):
        children += parking_lot(k, bx, bz)
    children += gas_station_block()
    children += shelters()
    return obj("City", active=False, children=children)
