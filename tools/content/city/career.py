"""The 15 Career levels in the city: spawn, first stop, gas-station stop and destination on
straight stretches of road, the road distance growing from about 250 m (level 0) to about 1.5 km
(level 14), with checkpoints and coins on the way."""
import random

from city_grid import (KERB_LANE, LANE_SPLIT, PITCH, TRIGGER_LANE, Place, neighbours, node,
                       route)
from city_map import GAS_BLOCK, LOTS
from common import add
from levels import stop_level

KERB = 8.6 - TRIGGER_LANE  # shelter on the pavement, 8.6 m from the road's centre line
LEVELS = 15
PASSENGERS = [3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6]


def target_length(level):
    return 250.0 + (1500.0 - 250.0) * level / (LEVELS - 1)


def _driveway_edges():
    """The road segments a lot or forecourt driveway joins: no stop goes there."""
    edges = set()
    for bx, bz in LOTS + [GAS_BLOCK]:
        edges.add(frozenset(((bx, bz), (bx + 1, bz))))
    return edges


BLOCKED = _driveway_edges()


def _random_place(rng, s):
    while True:
        a = (rng.randrange(7), rng.randrange(7))
        b = rng.choice(list(neighbours(*a)))
        if frozenset((a, b)) not in BLOCKED:
            return Place(a, b, s)


def plan(level):
    """Spawn and three stop places whose legs add up to the level's length (within 10%)."""
    rng = random.Random(1000 + level)
    goal = target_length(level)
    for _ in range(200000):
        spawn = _random_place(rng, 18.0)
        stops = [_random_place(rng, PITCH / 2) for _ in range(3)]
        edges = {spawn.edge()} | {p.edge() for p in stops}
        if len(edges) < 4:
            continue
        legs, at, total = [], spawn, 0.0
        for k, p in enumerate(stops):
            length, path, arrival = route(at, p, forward_only=(k == 0))
            if length < 60.0:
                break
            legs.append((at, path, arrival))
            total += length
            at = arrival
        if len(legs) == 3 and abs(total - goal) < 0.1 * goal:
            return spawn, legs, total
    raise RuntimeError(f"no Career route for level {level}")


def _along(junctions):
    """Places in the middle of each whole segment a leg passes."""
    return [Place(a, b, PITCH / 2) for a, b in zip(junctions, junctions[1:])]


def career_level(level):
    root = f"PickDropLevels/Level {level}"
    spawn, legs, _ = plan(level)
    places = [(arrival.point(TRIGGER_LANE), arrival.yaw()) for _, _, arrival in legs]
    checkpoints, coins = [], []
    for _, path, _ in legs:
        middles = _along(path)
        if middles:
            cp = middles[len(middles) // 2]
            checkpoints.append((add(cp.point(LANE_SPLIT), (cp.direction(), -12.0)), cp.yaw()))
        for m in middles[::2]:
            for ds in (-14.0, 0.0, 14.0):
                coins.append(add(m.point(KERB_LANE - 1.75), (m.direction(), ds)))
    # The route line: along the roads' centre lines through every junction turned at.
    line = [spawn.point(KERB_LANE)]
    for _, path, arrival in legs:
        line += [node(*junction) for junction in path] + [arrival.point(TRIGGER_LANE)]
    return stop_level(root, (spawn.point(KERB_LANE), spawn.yaw()), places, KERB, checkpoints,
                      coins, PASSENGERS[level], line)


def career_levels():
    return [career_level(level) for level in range(LEVELS)]


if __name__ == "__main__":
    for level in range(LEVELS):
        spawn, legs, total = plan(level)
        turns = sum(max(0, len(p) - 1) for _, p, _ in legs)
        print(level, round(total), "m", turns, "segments")
