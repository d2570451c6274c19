"""The offroad world: the height field with its painted mesh, the trail's navigation boxes,
the lake and its stream with the trail's bridge, forests, rocks and fences."""
import math
import random

from city.common import model, obj
from offroad.terrain import (CELL, LAKE, LAKE_LEVEL, ORIGIN, PALETTE, RIVER, RIVER_HALF_WIDTH,
                             SAMPLES, STEP, TRAIL_HALF_WIDTH, ground_at, heading)

NAV_WIDTH = 2 * TRAIL_HALF_WIDTH
# Every BULGE_EVERY-th piece is a little wider: the navigation mesh then splits the trail into
# many short regions instead of one 3 km ribbon, whose outline would take seconds to triangulate.
BULGE_EVERY = 3
BULGE_WIDTH = NAV_WIDTH + 3.0


def terrain(heights, paint):
    return obj("Terrain", (ORIGIN[0], 0.0, ORIGIN[1]), components=[
        {"type": "TerrainCollider", "columns": SAMPLES, "rows": SAMPLES, "cellSize": CELL,
         "heights": heights},
        {"type": "TerrainRenderer", "palette": PALETTE, "paint": paint}])


def trail_navigation(points):
    """One tilted box per trail piece, its top on the trail: the drivable navigation mesh."""
    pieces = []
    for k, (a, b) in enumerate(zip(points, points[1:])):
        mid = [(a[j] + b[j]) / 2 for j in range(3)]
        run = math.hypot(b[0] - a[0], b[2] - a[2])
        pitch = math.degrees(math.atan2(b[1] - a[1], run))
        yaw = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])) % 360.0
        pieces.append(obj(f"Piece {k}", mid, [-pitch, yaw, 0], components=[
            {"type": "NavMeshSurface",
             "size": [BULGE_WIDTH if k % BULGE_EVERY == 0 else NAV_WIDTH, 1.0,
                      math.dist(a, b) + 1.0],
             "center": [0, -0.5, 0]}]))
    return obj("Trail", children=pieces)


def near_trail(points, x, z, clearance):
    return any(math.hypot(x - p[0], z - p[2]) < clearance for p in points[::2])


def lake():
    lx, lz, lr = LAKE
    return obj("Lake", (lx, LAKE_LEVEL, lz), components=[
        model("cylinder", "#3d7ebf")], scale=[2 * lr, 0.1, 2 * lr])


def river(heights):
    """The stream's water: a strip per 10 m of its course, a little under the banks' tops."""
    strips = []
    for (ax, az), (bx, bz) in zip(RIVER, RIVER[1:]):
        length = math.hypot(bx - ax, bz - az)
        for k in range(int(length // 10)):
            t0, t1 = k * 10 / length, min(1.0, (k + 1) * 10 / length)
            x0, z0 = ax + (bx - ax) * t0, az + (bz - az) * t0
            x1, z1 = ax + (bx - ax) * t1, az + (bz - az) * t1
            y0, y1 = ground_at(heights, x0, z0) + 0.8, ground_at(heights, x1, z1) + 0.8
            run = math.hypot(x1 - x0, z1 - z0)
            strips.append(obj(f"Water {len(strips)}", ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2),
                              [-math.degrees(math.atan2(y1 - y0, run)),
                               math.degrees(math.atan2(x1 - x0, z1 - z0)), 0],
                              scale=[2 * RIVER_HALF_WIDTH, 0.1, run + 0.5],
                              components=[model("box", "#3d7ebf")]))
    return obj("River", children=strips)


def bridges(points):
    """A deck wherever the trail crosses the stream, tilted with the trail, its top on it."""
    made = []
    for i in range(1, len(points) - 1):
        a, b = points[i - 1], points[i + 1]
        if not any(min(a[0], b[0]) <= rx <= max(a[0], b[0]) and abs(points[i][2] - rz) < 40
                   for rx, rz in RIVER[1:3]):
            continue
        if min(abs(points[i][0] - rx) for rx, _ in RIVER[1:3]) > STEP / 2:
            continue
        run = math.hypot(b[0] - a[0], b[2] - a[2])
        pitch = -math.degrees(math.atan2(b[1] - a[1], run))
        yaw = heading(points, i)
        made.append(obj(f"Bridge {len(made)}", points[i], [pitch, yaw, 0], components=[
            {"type": "BoxCollider", "size": [NAV_WIDTH + 2, 0.6, 22.0], "center": [0, -0.3, 0]}],
            children=[obj("Deck", [0, -0.3, 0], scale=[NAV_WIDTH + 2, 0.6, 22.0],
                          components=[model("box", "#8b5a2b")]),
                      obj("Rail L", [-(NAV_WIDTH / 2 + 0.9), 0.6, 0], scale=[0.2, 1.2, 22.0],
                          components=[model("box", "#5d3a1a")]),
                      obj("Rail R", [NAV_WIDTH / 2 + 0.9, 0.6, 0], scale=[0.2, 1.2, 22.0],
                          components=[model("box", "#5d3a1a")])]))
    return obj("Bridges", children=made)


def forests(points, heights):
    rng = random.Random(7)
    trees, rocks = [], []
    lx, lz, lr = LAKE
    while len(trees) < 260:
        x, z = rng.uniform(-580, 580), rng.uniform(-580, 580)
        if (near_trail(points, x, z, 16.0) or math.hypot(x - lx, z - lz) < lr or
                any(abs(x - rx) < 10 and z < -300 for rx, _ in RIVER)):
            continue
        s = rng.uniform(0.8, 1.6)
        trees.append(obj(f"Tree {len(trees)}", (x, ground_at(heights, x, z) - 0.2, z),
                         [0, rng.uniform(0, 360), 0], scale=[s, s, s],
                         components=[model("tree")]))
    while len(rocks) < 60:
        x, z = rng.uniform(-580, 580), rng.uniform(-580, 580)
        if near_trail(points, x, z, 12.0):
            continue
        s = rng.uniform(1.0, 3.0)
        rocks.append(obj(f"Rock {len(rocks)}", (x, ground_at(heights, x, z) - 0.3 * s, z),
                         scale=[s * 1.4, s, s * 1.2], components=[model("sphere", "#8a8a85")]))
    return [obj("Forest", children=trees), obj("Rocks", children=rocks)]


def fences(points):
    """Fence posts along the outside of a few bends."""
    posts = []
    for k in range(20, len(points) - 20, 37):
        for j in range(6):
            i = k + j
            x, y, z = points[i]
            a = math.radians(heading(points, i))
            posts.append(obj(f"Post {len(posts)}", (x - math.cos(a) * 8.5, y, z + math.sin(a) * 8.5),
                             scale=[0.2, 1.4, 0.2], components=[model("box", "#7a5a3a")]))
    return obj("Fences", children=posts)


def world_objects(points, heights, paint):
    return ([{"name": "Navigation", "components": [
        {"type": "NavMeshConfig", "cellSize": 1.0, "cellHeight": 0.2, "agentRadius": 1.5,
         "agentHeight": 3.5, "agentMaxClimb": 0.8, "agentMaxSlope": 30}]},
        terrain(heights, paint), trail_navigation(points), lake(), river(heights),
        bridges(points), fences(points)] +
        forests(points, heights))
