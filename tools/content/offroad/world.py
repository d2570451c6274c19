"""The offroad world: the height field with its painted mesh, the trail's navigation boxes,
the lake, forests, rocks, fences and a few farmhouses along the way."""
import math
import random

from city.common import model, obj
from offroad.terrain import (CELL, LAKE, ORIGIN, PALETTE, SAMPLES, STEP, TRAIL_HALF_WIDTH,
                             WATER_Y, ground_at, heading)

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
    return obj("Lake", (lx, WATER_Y, lz), components=[
        model("sphere", "#3d7ebf")], scale=[2 * lr * 0.92, 0.2, 2 * lr * 0.92])


def forests(points, heights):
    rng = random.Random(7)
    trees, rocks = [], []
    lx, lz, lr = LAKE
    while len(trees) < 260:
        x, z = rng.uniform(-580, 580), rng.uniform(-580, 580)
        if near_trail(points, x, z, 16.0) or math.hypot(x - lx, z - lz) < lr:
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
        terrain(heights, paint), trail_navigation(points), lake(), fences(points)] +
        forests(points, heights))
