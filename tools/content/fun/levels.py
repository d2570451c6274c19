"""The nine short levels of the playground.

Runs lay their pick-ups on rings, one ring per tier (5, 10 or 20 pick-ups, 25 m apart along the
ring), checkpoint rings west of the spawn and gift rings east of it; the bus starts on the ring
just before the first pick-up, heading along it. Stunt levels sit north: a straight run-up, a
ramp, a gap and a raised landing deck whose top carries the "stunt" target. A bus jumping at the
level's 33 km/h cap clears the gap; a slow or crooked jump falls into it, under the target.
"""
import math

from city.common import box_collider, model, obj, yaw_of

SPACING = 25.0  # metres along a ring between pick-ups
TIERS = {1: 5, 2: 10, 3: 20}
RUNS = [("Checkpoint", "Check", "checkpoint_ring", (-100.0, -20.0)),
        ("Gift", "gift", "gift_box", (100.0, -20.0))]
# Stunt K: x of its lane, ramp angle (degrees), lip height, gap and deck height (metres).
STUNTS = {1: (-60.0, 12.0, 1.8, 4.0, 1.5), 2: (0.0, 14.0, 2.4, 5.5, 2.0),
          3: (60.0, 14.0, 2.4, 6.5, 1.4)}
STUNT_START_Z = 60.0
RUN_UP = 70.0  # metres from the start to the foot of the ramp
DECK_LENGTH = 30.0
LANE_WIDTH = 10.0


def ring(tier):
    count = TIERS[tier]
    radius = max(20.0, count * SPACING / (2 * math.pi))
    return count, radius


def ring_point(centre, radius, angle):
    return (centre[0] + radius * math.cos(angle), 0.0, centre[1] + radius * math.sin(angle))


def pick_up(kind, tag, mesh, index, position):
    # A ring stands over the route; a gift box sits on it, larger than life.
    ring_look = tag == "Check"
    return obj(f"Pick {index + 1}", (position[0], 0.0, position[2]), tag=tag, components=[
        box_collider((6.0, 5.0, 6.0), (0, 2.5, 0), trigger=True)],
        children=[obj("Look", (0, 3.0 if ring_look else 0.0, 0),
                      scale=[1.4] * 3 if ring_look else [2.5] * 3, components=[model(mesh)])])


def run(kind, tag, mesh, centre, tier):
    count, radius = ring(tier)
    step = 2 * math.pi / count if count * SPACING > 2 * math.pi * radius else SPACING / radius
    # Counter-clockwise from the ring's south point.
    angles = [-math.pi / 2 + step * (k + 1) for k in range(count)]
    picks = [pick_up(kind, tag, mesh, k, ring_point(centre, radius, a))
             for k, a in enumerate(angles)]
    name = f"{kind} {tier}"
    group = obj("Pickups", components=[
        {"type": "SequentialCoinManager",
         "coins": [f"Levels/{name}/Pickups/{p['name']}" for p in picks]}], children=picks)
    start_angle = angles[0] - min(step, 0.8) * 0.9
    p = ring_point(centre, radius, start_angle)
    tangent = (-math.sin(start_angle), 0.0, math.cos(start_angle))
    start = obj(f"{kind} {tier}", (p[0], 1.0, p[2]), (0, yaw_of(tangent), 0))
    return obj(name, active=False, children=[group]), start


def stunt(number):
    x, angle, lip, gap, deck = STUNTS[number]
    a = math.radians(angle)
    ramp_length = lip / math.sin(a)
    foot = STUNT_START_Z + RUN_UP
    ramp_mid_z = foot + ramp_length * math.cos(a) / 2
    lip_z = foot + ramp_length * math.cos(a)
    deck_z = lip_z + gap + DECK_LENGTH / 2
    # The ramp's top runs from the ground at its foot to the lip.
    ramp = obj("Ramp", (x, lip / 2 - 0.15 * math.cos(a), ramp_mid_z), (-angle, 0, 0),
               components=[box_collider((LANE_WIDTH, 0.3, ramp_length))],
               children=[obj("Look", scale=(LANE_WIDTH, 0.3, ramp_length),
                             components=[model("box", "#c8925a")])])
    landing = obj("Landing", (x, deck / 2, deck_z), components=[
        box_collider((LANE_WIDTH + 4, deck, DECK_LENGTH))],
        children=[obj("Look", scale=(LANE_WIDTH + 4, deck, DECK_LENGTH),
                      components=[model("box", "#7f8c8d")])])
    target = obj("Target", (x, deck, deck_z + 2), tag="stunt", components=[
        box_collider((LANE_WIDTH + 2, 3.0, DECK_LENGTH - 6), (0, 1.8, 0), trigger=True)],
        children=[obj("Flag", (0, 0.05, 0), scale=(LANE_WIDTH, 0.1, DECK_LENGTH - 8),
                      components=[model("box", "#e8553a")])])
    start = obj(f"Stunt {number}", (x, 1.0, STUNT_START_Z), (0, 0, 0))
    level = obj(f"Stunt {number}", active=False, children=[ramp, landing, target])
    return level, start


def levels():
    """The "Levels" container and the "Starts" markers, and the controller's lists of both."""
    objects, starts, fields = [], [], {}
    for kind, tag, mesh, centre in RUNS:
        names, spots = [], []
        for tier in (1, 2, 3):
            level, start = run(kind, tag, mesh, centre, tier)
            objects.append(level)
            starts.append(start)
            names.append(f"Levels/{level['name']}")
            spots.append(f"Starts/{start['name']}")
        key = "Ch" if kind == "Checkpoint" else "GiftBox"
        fields[f"{key}_Lvl"], fields[f"{key}_Pos"] = names, spots
    names, spots = [], []
    for number in (1, 2, 3):
        level, start = stunt(number)
        objects.append(level)
        starts.append(start)
        names.append(f"Levels/{level['name']}")
        spots.append(f"Starts/{start['name']}")
    fields["Stunt_Lvl"], fields["Stunt_Pos"] = names, spots
    return [obj("Levels", children=objects), obj("Starts", children=starts)], fields


def stunt_target_path(number):
    return f"Levels/Stunt {number}/Target"

