#!/usr/bin/env python3
"""Writes the overload-passenger scenes: the "levelloader" entry scene and the level scenes from
build index 7 on (pick-up and drop levels mixed, getting harder), their animation clips, and their
rows of content/scenes.json.

Pick-up level: a crowd waits at the stop; three buses come in turn (see LEVELS for their seats).
Drop level: three full buses come in turn; their passengers cross a road where cars pass.
World units are metres; the road runs along x, the stop is at the origin, the crowd and the exit
lie on the +z side, and the camera looks at them from +z.
Run from the repository root: python3 tools/content/make_overload_scenes.py
"""
import json
import math
import os

FIRST_LEVEL = 7
STOP_X = 0.0
BUS_START_X = [34.0, 52.0, 70.0]  # where the three buses wait, in arrival order
END_X = -46.0
DOOR_X = -3.5  # the front door, in world x, of a bus at the stop
SEAT_Y = 0.3
PAINTS = [[0.95, 0.76, 0.1], [0.91, 0.33, 0.23], [0.18, 0.53, 0.87]]
PEOPLE = ["#3a7ac8", "#c8553a", "#3ac87a", "#c8b43a", "#8a3ac8", "#3ab4c8"]

# The ladder. Pick-up: seats of the three buses, the crowd, the crowd's spacing (metres; a
# denser crowd reaches the door closer together, so the holds that win are shorter).
# Drop: seats of the three buses, the car spawner's interval (s), the cars' speed, the lane.
LEVELS = [
    {"kind": "pickup", "seats": [12, 12, 12], "crowd": 20, "spacing": 0.5},
    {"kind": "drop", "seats": [6, 6, 6], "interval": 5.0, "car_speed": 9.0, "lane_z": 6.0},
    {"kind": "pickup", "seats": [15, 15, 15], "crowd": 30, "spacing": 0.4},
    {"kind": "drop", "seats": [8, 8, 8], "interval": 4.4, "car_speed": 9.0, "lane_z": 6.0},
    {"kind": "pickup", "seats": [12, 20, 16], "crowd": 38, "spacing": 0.32},
    {"kind": "drop", "seats": [10, 8, 12], "interval": 3.7, "car_speed": 9.0, "lane_z": 6.0},
    {"kind": "pickup", "seats": [25, 20, 25], "crowd": 56, "spacing": 0.25},
    {"kind": "drop", "seats": [12, 12, 12], "interval": 3.5, "car_speed": 9.0, "lane_z": 7.0},
    {"kind": "pickup", "seats": [25, 25, 25], "crowd": 66, "spacing": 0.2},
    {"kind": "drop", "seats": [14, 12, 16], "interval": 3.3, "car_speed": 9.0, "lane_z": 8.0},
    {"kind": "pickup", "seats": [30, 25, 30], "crowd": 80, "spacing": 0.16},
    {"kind": "drop", "seats": [16, 16, 16], "interval": 3.0, "car_speed": 9.0, "lane_z": 8.0},
]


# --- user interface -------------------------------------------------------------------------

def rect(anchor=(0.5, 0.5), pos=(0, 0), box=(600, 80), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor),
            "anchorMax": list(anchor_max or anchor), "anchoredPosition": list(pos),
            "sizeDelta": list(box)}


def text(name, value, size, pos, anchor=(0.5, 0.5), box=(600, 80), color="#ffffff", bold=True,
         active=True):
    return {"name": name, "active": active, "components": [
        rect(anchor, pos, box),
        {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold}]}


def button(name, label, click, pos, anchor=(0.5, 0.5), box=(280, 96), color="#10ac84",
           also=None):
    b = {"type": "Button", "onClick": click}
    if also:
        b["alsoOnClick"] = also
    return {"name": name, "components": [rect(anchor, pos, box),
                                         {"type": "Image", "color": color, "cornerRadius": 20}, b],
            "children": [text("Label", label, 36, (0, 0), box=box)]}


def panel(name, color, children, active=True):
    return {"name": name, "active": active, "components": [
        rect((0, 0), (0, 0), (0, 0), (1, 1)),
        {"type": "Image", "color": color, "raycastTarget": False}], "children": children}


def canvas(name, children, order=0):
    return {"name": name, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "screenMatchMode": "Expand", "matchWidthOrHeight": 0.5,
         "sortOrder": order}], "children": children}


def level_canvas(controller, start_hint):
    # The pick-up win shows one of three words at random; the drop win shows them all.
    words = [("AWESOME!", "#feca57"), ("GREAT!", "#48dbfb"), ("PERFECT!", "#ff9ff3")]
    if controller != "Gamemanager":
        words = [("WELL DONE!", "#feca57")]
    win_words = {"name": "winningimages", "components": [rect((0.5, 0.5), (0, -150), (700, 120))],
                 "children": [{"name": f"word{k + 1}", "components": [
                     rect((0.5, 0.5), (0, 0), (700, 120)),
                     {"type": "Text", "text": w, "fontSize": 84, "color": c, "bold": True}]}
                     for k, (w, c) in enumerate(words)]}
    win = panel("winpanel", "#00000088", [
        win_words,
        text("title", "STOP CLEARED", 48, (0, -40), box=(800, 80)),
        button("next", "NEXT", {"target": "levelmanager", "call": "levelmanager.nextlevel"},
               (150, 110), also={"target": controller, "call": "Gamemanager.nextlevelmethod"}
               if controller == "Gamemanager" else None),
        button("home", "HOME", {"target": controller, "call": f"{controller}.HomeButton"},
               (-150, 110), color="#576574")], active=True)
    start = panel("menupanel", "#000000a0", [
        text("title", "OVERLOAD", 96, (0, -170), box=(900, 130), color="#feca57"),
        text("hint", start_hint, 34, (0, -60), box=(1000, 70)),
        button("play", "PLAY", {"target": controller, "call": f"{controller}.menu"}, (0, 80),
               box=(320, 110))])
    # The way back to the bus game at any moment of the level, top left, clear of the caption.
    leave = button("homebutton", "HOME", {"target": controller, "call": f"{controller}.HomeButton"},
                   (130, 60), anchor=(0, 0), box=(200, 76), color="#576574")
    fade = panel("fadepanel", "#000000", [], active=True)
    # Why a level was lost, from the loss over the reload; low, clear of the start panel's PLAY.
    loss = notice("lossnotice", (0, 255), (960, 140), 44, "#ff7675")
    shown = [loss]
    notices = [{"type": "BackToMenu"}, {"type": "LossNotice", "panel": "Canvas/lossnotice",
                "label": "Canvas/lossnotice/message"}]
    if controller == "Gamemanager":
        # The seats still free in the bus at the stop, under the caption.
        shown.append(notice("seatsleft", (0, 150), (520, 76), 40, "#ffffff", anchor=(0.5, 0)))
        notices.append({"type": "SeatsLeft", "panel": "Canvas/seatsleft",
                        "label": "Canvas/seatsleft/message"})
    made = canvas("Canvas", [
        text("levelshadowtext", "STOP", 64, (3, 63), anchor=(0.5, 0), box=(500, 90),
             color="#00000099"),
        text("leveltext", "STOP", 64, (0, 60), anchor=(0.5, 0), box=(500, 90)),
        start, win, *shown, leave, fade])
    made["components"] += notices
    return made


def notice(name, pos, box, size, color, anchor=(0.5, 0.5)):
    """A dark box with one message the level writes; hidden until there is something to say."""
    return {"name": name, "active": False, "components": [
        rect(anchor, pos, box),
        {"type": "Image", "color": "#000000b0", "cornerRadius": 24, "raycastTarget": False}],
        "children": [text("message", "", size, (0, 0), box=box, color=color)]}


def rating_effect(name, word, color):
    # Each effect is a canvas of its own, so a clone draws wherever it is placed in the tree.
    return {"name": name, "active": False, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "screenMatchMode": "Expand", "matchWidthOrHeight": 0.5,
         "sortOrder": 5}],
        "children": [text("word", word, 110, (0, 190), anchor=(0.5, 0), box=(1000, 140),
                          color=color)]}


# --- the world ------------------------------------------------------------------------------

def mesh(model, color=None, **extra):
    m = {"type": "MeshRenderer", "model": model}
    if color:
        m["color"] = color
    m.update(extra)
    return m


def local(dx, dy, dz):
    """A bus faces -x (yaw -90): its local +x is world +z and its local +z is world -x."""
    return [dz, dy, -dx]


def world_bits(extra_camera_z=0.0):
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [-2, 17, 25 + extra_camera_z],
         "rotation": [36, 180, 0], "components": [
             {"type": "Camera", "fieldOfView": 50, "farClipPlane": 300, "clearFlags": "Color",
              "backgroundColor": [0.53, 0.75, 0.92, 1]},
             {"type": "camerascript"}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [
            {"type": "Light", "intensity": 0.9}]},
        {"name": "Sky", "components": [{"type": "SkySettings"}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "size": [400, 1, 400]}],
         "children": [{"name": "Grass", "position": [0, 0.5, 0], "scale": [400, 1, 400],
                       "components": [mesh("ground", "#5f9e4f")]}]},
        {"name": "Road", "position": [0, 0.01, 0], "scale": [200, 1, 7],
         "components": [mesh("ground", "#44484e")]},
        {"name": "Pavement", "position": [0, 0.02, 14], "scale": [200, 1, 8],
         "components": [mesh("ground", "#b9b2a5")]},
        {"name": "Shelter", "position": [DOOR_X - 5, 0, 16], "rotation": [0, 180, 0],
         "components": [mesh("bus_stop")]},
        {"name": "busstoppoint", "position": [STOP_X, 0, 0]},
        {"name": "lastbuspoint", "position": [END_X, 0, 0]},
        {"name": "levelmanager", "components": [
            {"type": "levelmanager", "ppURL": "https://example.com/privacy"}]},
        {"name": "audio", "components": [
            {"type": "audio"},
            {"type": "AudioSource", "clip": "radio2", "volume": 0.25, "loop": True,
             "playOnAwake": True}]},
        {"name": "namepos", "children": [
            {"name": n, "position": [DOOR_X, 4, 3]} for n in
            ("worstpos", "goodpos", "excellentpos", "insanepos")]},
        {"name": "winningcharcterpos", "position": [DOOR_X - 7, 0, 10]},
        {"name": "turnpads", "children": [
            {"name": "back", "tag": "changerot", "position": [DOOR_X - 7, 1, 13.5],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3, 2, 0.5]}]},
            {"name": "front", "tag": "changerot1", "position": [DOOR_X - 7, 1, 6.5],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3, 2, 0.5]}]}]},
    ]


def seat_points(seats):
    columns = 3 if seats > 18 else 2
    rows = (seats + columns - 1) // columns
    xs = [-0.75, 0.0, 0.75] if columns == 3 else [-0.55, 0.55]
    out = []
    for k in range(seats):
        row, col = divmod(k, columns)
        # Front rows first: the first passengers sit nearest the door.
        z = 3.6 - row * (8.4 / max(rows - 1, 1))
        out.append({"name": f"seat{k + 1}", "position": [xs[col], SEAT_Y, round(z, 3)],
                    "rotation": [0, 90, 0]})
    return out


def door(name, dz):
    return {"name": name, "position": [1.3, 0, dz], "components": [
        {"type": "Animator", "clip": "animations/overload_door.json"}],
        "children": [{"name": "Leaf", "children": [
            {"name": "Panel", "position": [0, 1.5, 0], "scale": [0.08, 2.0, 0.8],
             "components": [mesh("box", "#2d3436")]}]}]}


def bus(name, x, seats, pickup):
    door_local_z = -DOOR_X  # world x DOOR_X at the stop
    children = [
        {"name": "seats", "children": seat_points(seats)},
        # The door trigger spans the whole side the crowd comes from: whoever walks up crosses
        # it before reaching the inside.
        {"name": "doortrigger", "tag": "collider" if pickup else "Untagged",
         "position": [2.0, 1.0, door_local_z],
         "components": ([{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 2.0, 7.0]}]
                        if pickup else [])},
        {"name": "boardingpoint", "position": [0.2, 0, door_local_z]},
        {"name": "inside", "tag": "parent" if pickup else "Untagged", "position": [0, 1.0, 0],
         "components": ([{"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2.0, 11.0]}]
                        if pickup else [])},
        door("door1", door_local_z - 0.45),
        door("door2", door_local_z + 0.45),
    ]
    return {"name": name, "position": [x, 0, 0], "rotation": [0, -90, 0],
            "components": [mesh("bus", "#f2c21a")], "children": children}


def buses(seats, pickup):
    return {"name": "buses", "children": [
        bus(f"Bus{k + 1}", BUS_START_X[k], s, pickup) for k, s in enumerate(seats)]}


def person_character(color, components, extra_children=(), capsule_on=True):
    # A waiting crowd keeps its capsules off until the finger first walks it.
    return {"name": "character", "components": components + [
        {"type": "Rigidbody", "mass": 1, "isKinematic": True, "useGravity": False,
         "enabled": capsule_on},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.7, "center": [0, 0.85, 0],
         "enabled": capsule_on},
        {"type": "Animator", "clip": "animations/overload_passenger.json"}],
        "children": [{"name": "origin"},
                     {"name": "Body", "components": [mesh("person", color)]},
                     *extra_children]}


def crowd(count, spacing):
    """A fan of rows in front of the door. The k-th passenger stands spacing × k further from
    the boarding point than the first, so they reach the door one by one, spacing / 4 s apart
    while the finger is held."""
    per_row = 5
    board = (DOOR_X, 0.2)  # the boarding point of a bus at the stop, world x and z
    first = 4.2            # metres from the boarding point to the first passenger
    roots = []
    for k in range(count):
        row, i = divmod(k, per_row)
        r = first + k * spacing
        # Alternate sides of the fan, nearest the middle first.
        side = (i + 1) // 2 * (1 if i % 2 else -1)
        angle = side * 0.8 / (first + row * per_row * spacing)
        x = board[0] + r * math.sin(angle)
        z = board[1] + r * math.cos(angle)
        roots.append({"name": f"passenger{k + 1}", "position": [round(x, 3), 0, round(z, 3)],
                      "children": [person_character(PEOPLE[k % len(PEOPLE)], [
                          {"type": "playerscript", "movepos": "buses/Bus1/boardingpoint"}],
                          capsule_on=False)]})
    return {"name": "characters", "children": [{"name": "people", "children": roots}]}


def sound(name, clip, volume=0.6):
    return {"name": name, "active": False, "components": [
        {"type": "AudioSource", "clip": clip, "volume": volume, "playOnAwake": True}]}


def celebrating(name):
    return {"name": name, "active": False, "rotation": [0, 0, 0], "components": [
        {"type": "winanim", "speed": 3.0},
        {"type": "Rigidbody", "mass": 1, "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.7, "center": [0, 0.85, 0]},
        {"type": "Animator", "clip": "animations/walk.json"},
        {"type": "ParticleEmitter", "preset": "confetti"}],
        "children": [{"name": "ahead", "position": [0, 0, 1]},
                     {"name": "Body", "scale": [1.4, 1.4, 1.4],
                      "components": [mesh("person", "#ff9f43")]}]}


def filler(name, color):
    return {"name": name, "active": False, "components": [{"type": "airportplayerscript"}],
            "children": [{"name": "Body", "position": [0, 0, 0],
                          "components": [mesh("person", color)]}]}


def pickup_scene(level):
    templates = [
        {"name": "Explosion", "active": False, "components": [
            {"type": "explode", "radius": 20, "force": 1000, "boom": "@Explosion/boom"},
            {"type": "AudioSource", "clip": "crash", "playOnAwake": True}],
         "children": [{"name": "boom", "position": [0, 2, 0], "components": [
             {"type": "ParticleEmitter", "preset": "explosion"},
             {"type": "Light", "lightType": "Point", "intensity": 3, "range": 25,
              "color": [1, 0.6, 0.2, 1]}]}]},
        rating_effect("worst", "WORST", "#b2bec3"),
        rating_effect("good", "GOOD", "#55efc4"),
        rating_effect("excellent", "EXCELLENT!", "#74b9ff"),
        rating_effect("insane", "INSANE!!", "#ff7675"),
        celebrating("dancer"),
        filler("filler1", "#95a5a6"), filler("filler2", "#7f8c8d"), filler("filler3", "#bdc3c7"),
        sound("boardsound", "click"), sound("seatsound", "coin", 0.3),
    ]
    controller = {"name": "Gamemanager", "components": [
        {"type": "Gamemanager", "explodebool": True, "exploedeffect": "@Explosion",
         "winningpeople": ["@dancer"],
         "nameseffect": ["@worst", "@good", "@excellent", "@insane"], "busmat": PAINTS,
         "airplanepeople": ["@filler1", "@filler2", "@filler3"],
         "startsound": "@boardsound", "endsound": "@seatsound"},
        {"type": "AudioSource", "clip": "fail", "playOnAwake": True}]}
    objects = [controller, *world_bits(level["crowd"] * level["spacing"] * 0.4), buses(level["seats"], True),
               crowd(level["crowd"], level["spacing"]),
               level_canvas("Gamemanager", "Hold to board, lift to send the bus away")]
    return {"objects": objects, "templates": templates}


def car(name, color, speed):
    return {"name": name, "tag": "car", "active": False, "rotation": [0, -90, 0], "components": [
        {"type": "vehicle", "speed": speed},
        {"type": "BoxCollider", "isTrigger": True, "size": [1.9, 1.6, 4.4],
         "center": [0, 0.8, 0]},
        mesh("car", color)]}


def drop_scene(level):
    lane = level["lane_z"]
    speed = level["car_speed"]
    templates = [
        {"name": "droppeople", "active": False, "children": [
            person_character("#3a7ac8", [{"type": "dropplayer"}])]},
        celebrating("dancer"),
        {"name": "hit", "active": False, "components": [
            {"type": "ParticleEmitter", "preset": "sparks"},
            {"type": "AudioSource", "clip": "scream1", "playOnAwake": True}]},
        sound("hopsound", "door"), sound("landsound", "click"),
        car("car1", "#d63031", speed), car("car2", "#0984e3", speed),
        car("car3", "#fdcb6e", speed), car("car4", "#6c5ce7", speed),
    ]
    controller = {"name": "dropmanager", "components": [
        {"type": "dropmanager", "droppeopletemplate": "@droppeople", "winningpeople": "@dancer",
         "effect": "@hit", "startsound": "@hopsound", "endsound": "@landsound", "speed": 15}]}
    objects = [controller, *world_bits(), buses(level["seats"], False),
               {"name": "characters", "children": [{"name": "container"}]},
               {"name": "peopleposstart", "position": [DOOR_X, 0, 13.5]},
               {"name": "exit", "tag": "collider", "position": [DOOR_X, 1, 12.2],
                "components": [{"type": "BoxCollider", "isTrigger": True,
                                "size": [16, 2, 0.6]}]},
               {"name": "Lane", "position": [0, 0.015, lane], "scale": [200, 1, 2.6],
                "components": [mesh("ground", "#2d3436")]},
               {"name": "carspawner", "position": [24, 0, lane], "components": [
                   {"type": "movecar", "cars": ["@car1", "@car2", "@car3", "@car4"],
                    "timer": level["interval"]}]},
               {"name": "reachedpos", "position": [-36, 0, lane]},
               level_canvas("dropmanager", "Hold to let them out, lift when a car comes")]
    return {"objects": objects, "templates": templates}


def loader_scene():
    end = panel("endpanel", "#000000c0", [
        text("title", "EVERY STOP SERVED!", 72, (0, -120), box=(1100, 110), color="#feca57"),
        text("hint", "You cleared the last stop.", 36, (0, -20), box=(900, 70)),
        button("again", "PLAY AGAIN", {"target": "levelloader", "call": "levelloader.playagain"},
               (150, 110), box=(320, 100)),
        button("home", "HOME", {"target": "levelloader", "call": "levelloader.home"}, (-150, 110),
               color="#576574")], active=False)
    return {"objects": [
        {"name": "levelloader", "components": [{"type": "levelloader",
                                                "endpanel": "Canvas/endpanel"}]},
        {"name": "Main Camera", "components": [
            {"type": "Camera", "clearFlags": "Color", "backgroundColor": [0.12, 0.15, 0.22, 1]}]},
        canvas("Canvas", [text("loading", "Loading...", 40, (0, 0)), end]),
    ]}


def clips():
    door_clip = {
        "default": "shut",
        "parameters": {"close": {"initial": False, "onTrue": "open", "onFalse": "shut"}},
        "states": {
            "shut": {"tracks": [{"path": "Leaf", "property": "rotation", "keys": [
                {"time": 0, "value": [0, 0, 0]}]}]},
            "open": {"tracks": [{"path": "Leaf", "property": "position", "keys": [
                {"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [0.15, 0, 0]}]}]},
        }}
    body = "Body"
    passenger_clip = {
        "default": "idle",
        "parameters": {
            "walking": {"initial": False, "onTrue": "walk", "onFalse": "idle"},
            "dead": {"initial": False, "onTrue": "dead"},
            "loose": {"initial": False, "onTrue": "loose"}},
        "states": {
            "idle": {"tracks": [{"path": body, "property": "rotation", "keys": [
                {"time": 0, "value": [0, 0, 0]}]}]},
            "walk": {"loop": True, "length": 0.5, "tracks": [
                {"path": body, "property": "position", "keys": [
                    {"time": 0, "value": [0, 0, 0]}, {"time": 0.125, "value": [0, 0.08, 0]},
                    {"time": 0.25, "value": [0, 0, 0]}, {"time": 0.375, "value": [0, 0.08, 0]},
                    {"time": 0.5, "value": [0, 0, 0]}]}]},
            "dead": {"tracks": [{"path": body, "property": "rotation", "keys": [
                {"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [-90, 0, 0]}]}]},
            "loose": {"loop": True, "length": 0.6, "tracks": [
                {"path": body, "property": "position", "keys": [
                    {"time": 0, "value": [0, 0, 0]}, {"time": 0.3, "value": [0, 0.35, 0]},
                    {"time": 0.6, "value": [0, 0, 0]}]}]},
        }}
    return {"overload_door.json": door_clip, "overload_passenger.json": passenger_clip}


def write(path, data):
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def scene_table(level_files):
    path = os.path.join("content", "scenes.json")
    with open(path) as f:
        table = json.load(f)
    rows = [r for r in table["scenes"]
            if not (FIRST_LEVEL <= r["index"] < 100) and r["name"] != "levelloader"]
    rows.append({"index": 5, "name": "levelloader", "file": "scenes/levelloader.json"})
    for k, file in enumerate(level_files):
        rows.append({"index": FIRST_LEVEL + k, "name": f"OverloadLevel{k + 1}",
                     "file": f"scenes/{file}"})
    rows.sort(key=lambda r: r["index"])
    with open(path, "w") as out:
        out.write('{\n  "scenes": [\n')
        out.write(",\n".join("    " + json.dumps(r) for r in rows))
        out.write("\n  ]\n}\n")


def main():
    for name, clip in clips().items():
        write(os.path.join("content", "animations", name), clip)
    write(os.path.join("content", "scenes", "levelloader.json"), loader_scene())
    files = []
    for k, level in enumerate(LEVELS):
        file = f"overload_level{k + 1:02}.json"
        scene = pickup_scene(level) if level["kind"] == "pickup" else drop_scene(level)
        write(os.path.join("content", "scenes", file), scene)
        files.append(file)
    scene_table(files)


if __name__ == "__main__":
    main()
