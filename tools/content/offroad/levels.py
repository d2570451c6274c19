"""The fifteen Offroad levels and the OffroadFree set-up, each a stretch of the trail.

A level root holds its "Reset Point", its opening cut-scene (a camera over the start; when its
timer runs out LevelManagerOffroad swaps it for the level's "Play" group and shows the bus) and
the "Play" group: the toll plazas on the way and the goal. Goals rotate through the three
endings: a pick-up trigger with a waiting stop (levels 0, 3, 6, 9, 12), a "pickup" zone beside
a village whose people walk to the door when the player opens it (1, 4, 7, 10, 13) and a
drop-off trigger with its destination stop (2, 5, 8, 11, 14). The bus's start ("Starts/Start L")
and the zone's park position ("Starts/Park L") sit outside the roots, as the controller's
`position` and `compPos` lists. Stretches grow longer and reach higher up the hills.
"""
import math

from city.common import box_collider, model, obj
from offroad.terrain import STEP, arc_index, heading

WALK_CLIP = "animations/walk.json"
BARRIER_CLIP = "animations/barrier.json"
SHIRTS = ["#3a7ac8", "#c84a3a", "#3ac87a", "#c8b43a", "#8a3ac8", "#3ac8c0"]
CHECKPOINT_EVERY = 400  # metres along the trail
# Levels with a fast stretch: metres from the start where it begins and ends.
FAST_STRETCHES = {6: (60, 330), 10: (520, 760), 12: (1060, 1330)}
RIDE = 1.0  # metres from the trail to a bus origin placed on it
# Level: start (metres along the trail), length, tolls (metres from the start).
LEVELS = [(100, 300, []), (400, 350, []), (700, 400, []), (1000, 450, [200]),
          (1300, 500, []), (1500, 550, [250]), (200, 700, []), (900, 800, [400]),
          (1650, 850, []), (1900, 900, [450]), (1100, 1100, []), (2000, 1000, [300, 800]),
          (600, 2000, []), (1450, 1850, [900]), (1350, 2000, [])]
ENDINGS = ["pickup", "door", "drop"]
STORY = [
    "The village bus is late! Pick up the farmers waiting at the valley stop.",
    "The lakeside villagers are waiting. Stop in the zone and open the door.",
    "Take the morning riders to the stop by the old mill.",
    "A toll plaza guards the hill road. Pay and pick up the hikers.",
    "Rain on the hills. Park in the hamlet's zone and let the families board.",
    "Over the toll and up the slope: drop the students at the school stop.",
    "Storm coming. Collect the shepherds before the trail turns to mud.",
    "Past the toll to the forest hamlet. Open the door for the villagers.",
    "The market riders get off at the ridge stop. Mind the bends.",
    "Long haul with a toll on the way: pick up the climbers at the pass.",
    "Wet and winding: the quarry village needs its bus. Open the door there.",
    "Two tolls and a steep climb: drop the workers at the high stop.",
    "The longest run yet. Watch your fuel and pick up the festival crowd.",
    "From the valley to the summit village, toll included. Keep an eye on the tank.",
    "The mountain stop is cut off. Drive the whole trail and bring them home.",
]


def yaw_rot(points, i, pitch=True):
    a = points[max(0, i - 1)]
    b = points[min(len(points) - 1, i + 1)]
    run = math.hypot(b[0] - a[0], b[2] - a[2])
    grade = math.degrees(math.atan2(b[1] - a[1], run)) if pitch else 0.0
    return [-grade, heading(points, i), 0.0]


def right_of(yaw):
    a = math.radians(yaw)
    return (math.cos(a), -math.sin(a))


def beside(points, i, metres, ahead=0.0):
    x, y, z = points[i]
    yaw = heading(points, i)
    rx, rz = right_of(yaw)
    fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    return (x + rx * metres + fx * ahead, y, z + rz * metres + fz * ahead)


def on_trail(points, i, lift=RIDE):
    x, y, z = points[i]
    return (x, y + lift, z)


def person(name, position, yaw, shirt, components):
    return obj(name, position, [0, yaw, 0], components=components + [
        {"type": "Animator", "clip": WALK_CLIP, "defaultState": "idle"}],
        children=[obj("Body", components=[model("person", shirt)])])


def cut_scene_camera(root, position, look):
    views = [obj(f"View {k}", [(-1) ** k * 7.0, 3.5, 9.0], [10, 180 + (-1) ** k * 30, 0],
                 active=False, components=[{"type": "Camera", "fieldOfView": 55, "depth": 3,
                                            "farClipPlane": 500, "excludeLayers": ["MiniMap"]}])
             for k in range(2)]
    return obj("Cut Scene Camera", [10.0, 5.0, 14.0], [12, 215, 0], active=False,
               components=[{"type": "Camera", "fieldOfView": 55, "depth": 2, "farClipPlane": 500,
                            "excludeLayers": ["MiniMap"]}], children=views)


def goal_trigger(root, points, i, component):
    name = "Goal"
    comp = dict(component, cutSceneCamera=f"{root}/Play/{name}/Cut Scene Camera")
    return obj(name, on_trail(points, i, 0.0), yaw_rot(points, i, pitch=False), components=[
        comp, box_collider((12.0, 5.0, 8.0), (0, 2.5, 0), trigger=True)],
        children=[obj("Park Point", [0, RIDE, 0]), cut_scene_camera(root, None, None),
                  obj("Flag", [-7.0, 0, 0], components=[model("stop_marker")])])


def waiting_stop(points, i, count, drop):
    x, y, z = beside(points, i, 9.0)
    yaw = heading(points, i)
    people = [] if drop else [
        person(f"Passenger {k + 1}", [-0.5, 0, -1.5 + 1.0 * k], -90, SHIRTS[k % 6], [
            {"type": "Passenger"},
            {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.9, 0]},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 70}])
        for k in range(count)]
    children = [obj("Passengers", children=people),
                obj("Shelter", [1.0, 0, 0], [0, -90, 0], components=[model("bus_stop")])]
    if drop:
        children.append(obj("Drop Off Point", [4.0, 0, -8.0], tag="Drop Off Point"))
    return obj("Bus Stop", (x, y, z), [0, yaw, 0], components=[{"type": "BusStop"}],
               children=children)


def village(root, points, i, count):
    """The door ending: a "pickup" zone on the trail and a square beside it whose people walk
    over the navigation mesh to the bus door."""
    # The square overlaps the trail's edge, so its navigation mesh joins the trail's.
    x, y, z = beside(points, i, 11.0)
    yaw = heading(points, i)
    people = [person(f"Villager {k + 1}", [-1.5 + 1.5 * k, 0, 2.0], -90, SHIRTS[(k + 2) % 6], [
        {"type": "WalkBehaviour", "enabled": False},
        {"type": "NavMeshAgent", "speed": 2.0, "radius": 0.3, "height": 1.8}])
        for k in range(count)]
    square = obj("Square", (x, y, z), [0, yaw, 0], components=[
        {"type": "NavMeshSurface", "size": [14.0, 1.0, 16.0], "center": [0, -0.5, 0]}],
        children=people + [
            obj("House A", [7.5, 0, 4.0], [0, -90, 0], scale=[0.6, 0.6, 0.6],
                components=[model("building", "#d9b38c")]),
            obj("House B", [7.5, 0, -6.0], [0, -90, 0], scale=[0.5, 0.5, 0.5],
                components=[model("building", "#c9d6df")])])
    zone = obj("Pickup Zone", on_trail(points, i, 0.0), yaw_rot(points, i, pitch=False),
               tag="pickup", components=[
                   box_collider((12.0, 5.0, 10.0), (0, 2.5, 0), trigger=True),
                   {"type": "StopCollider", "passengers": [
                       f"{root}/Play/Square/{p['name']}" for p in people]}],
               children=[obj("Paint", [0, 0.05, 0], scale=[10.0, 0.05, 10.0],
                             components=[model("box", "#f6e58d", unlit=True)])])
    return [zone, square]


def toll_plaza(points, i, number):
    arm = obj("Arm", [-5.5, 1.1, 1.8], children=[
        obj("Pole", [5.5, 0, 0], scale=[11.0, 0.2, 0.2], components=[model("box", "#e02020")])])
    return obj(f"Toll Plaza {number}", on_trail(points, i, 0.0), yaw_rot(points, i, pitch=False),
               tag="toll", components=[
                   box_collider((12.0, 5.0, 3.0), (0, 2.5, -2.0), trigger=True),
                   {"type": "Animator", "clip": BARRIER_CLIP}],
               children=[obj("Booth", [-4.0, 0, 0], components=[model("toll_plaza")]), arm])


def checkpoint(points, i, number):
    """Across the trail: passing it moves the respawn point here, a bus height above the trail."""
    return obj(f"Checkpoint {number}", on_trail(points, i), yaw_rot(points, i, pitch=False),
               components=[{"type": "Checkpoints"},
                           box_collider((12.0, 5.0, 3.0), (0, 1.5, 0), trigger=True)],
               children=[obj("Ring", [0, 3.0, 0], scale=[2.6, 2.0, 1.0],
                             components=[model("checkpoint_ring")])])


def speed_zone(points, i, tag, name):
    """Across the trail: "150" lets the bus run fast down a long stretch, "normalSpeed" ends it."""
    return obj(name, on_trail(points, i, 0.0), yaw_rot(points, i, pitch=False), tag=tag,
               components=[box_collider((12.0, 5.0, 2.0), (0, 2.5, 0), trigger=True)],
               children=[obj("Sign", [-7.0, 1.5, 0], scale=[0.3, 3.0, 1.6],
                             components=[model("box", "#27ae60" if tag == "150" else "#c0392b")])])


def level(number, points):
    start, length, tolls = LEVELS[number]
    root = f"Levels/Level {number}"
    s = arc_index(points, start)
    e = arc_index(points, start + length)
    ending = ENDINGS[number % 3]
    play = [toll_plaza(points, arc_index(points, start + t), k + 1) for k, t in enumerate(tolls)]
    # A checkpoint every CHECKPOINT_EVERY metres, clear of the tolls.
    marks = [m for m in range(CHECKPOINT_EVERY, length - 100, CHECKPOINT_EVERY)
             if all(abs(m - t) > 40 for t in tolls)]
    play += [checkpoint(points, arc_index(points, start + m), k + 1) for k, m in enumerate(marks)]
    if number in FAST_STRETCHES:
        fast_from, fast_to = FAST_STRETCHES[number]
        play += [speed_zone(points, arc_index(points, start + fast_from), "150", "Fast Zone"),
                 speed_zone(points, arc_index(points, start + fast_to), "normalSpeed",
                            "Normal Zone")]
    if ending == "pickup":
        play += [goal_trigger(root, points, e, {"type": "PickUpCollider"}),
                 waiting_stop(points, e, 3 + number % 3, drop=False)]
    elif ending == "drop":
        play += [goal_trigger(root, points, e, {"type": "DropCollider"}),
                 waiting_stop(points, e, 0, drop=True)]
    else:
        play += village(root, points, e, 3 + number % 2)
    cam_at = beside(points, s, -8.0, -32.0)  # behind the start and up, over the stretch ahead
    cut = obj("Cut Scene", components=[
        {"type": "LevelManagerOffroad", "timerForCutScene": 3.0,
         "thingsToDeActive": [f"{root}/Cut Scene/Camera"], "thingsToActive": [f"{root}/Play"]}],
        children=[obj("Camera", (cam_at[0], cam_at[1] + 16.0, cam_at[2]),
                      [18, (heading(points, s) + 10) % 360, 0],
                      components=[{"type": "Camera", "fieldOfView": 60, "depth": 1,
                                   "farClipPlane": 500, "excludeLayers": ["MiniMap"]},
                                  {"type": "AudioSource", "clip": "engine_idle"}])])
    reset = obj("Reset Point", on_trail(points, s), yaw_rot(points, s), tag="Reset Point")
    made = obj(f"Level {number}", active=False, children=[
        reset, cut, obj("Play", active=False, children=play)])
    start_marker = obj(f"Start {number}", on_trail(points, s), yaw_rot(points, s))
    park = obj(f"Park {number}", on_trail(points, e), yaw_rot(points, e))
    return made, start_marker, park, ending, (s, e)


def free_mode(points):
    s = arc_index(points, LEVELS[0][0])
    return obj("Free Mode", active=False, components=[
        {"type": "LevelManagerOffroad", "timerForCutScene": 0.5}], children=[
        obj("Reset Point", on_trail(points, s), yaw_rot(points, s), tag="Reset Point")])


def levels(points):
    """Level roots, the "Starts" markers, the controller's lists and the bot's goals."""
    roots, starts, parks, goals = [], [], [], []
    for n in range(len(LEVELS)):
        made, start, park, ending, span = level(n, points)
        roots.append(made)
        starts.append(start)
        parks.append(park)
        goals.append((ending, span))
    fields = {"Levels": [f"Levels/Level {n}" for n in range(len(LEVELS))],
              "position": [f"Starts/Start {n}" for n in range(len(LEVELS))],
              "compPos": [f"Starts/Park {n}" for n in range(len(LEVELS))],
              "FreeMode": "Free Mode", "storyTextsList": STORY}
    objects = [obj("Levels", children=roots), obj("Starts", children=starts + parks),
               free_mode(points)]
    return objects, fields, goals
