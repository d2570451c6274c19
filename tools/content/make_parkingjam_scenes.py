#!/usr/bin/env python3
"""Writes the parking-jam scenes (splash, menu, board) under content/scenes.

The board's lots come from content/parkingjam/levels (see tools/parkingjam_generate); this only
lays out the scene around them: camera, lights, templates of the lot pieces and the two panels.
Run from the repository root: python3 tools/content/make_parkingjam_scenes.py
"""
import json
import os

CELL = 3.0  # metres a grid cell; JamLot.cellSize


def text(name, value, size, pos, anchor=(0.5, 0.5), box=(600, 80), color="#ffffff", bold=False):
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(box)},
        {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold}]}


def button(name, label, target, call, pos, anchor=(0.5, 0.5), box=(260, 90), color="#2e86de"):
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(box)},
        {"type": "Image", "color": color, "cornerRadius": 18},
        {"type": "Button", "onClick": {"target": target, "call": call}}],
        "children": [text("Label", label, 34, (0, 0), box=box, bold=True)]}


def panel(name, color, children, active=True, anchor_min=(0, 0), anchor_max=(1, 1)):
    return {"name": name, "active": active, "components": [
        {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "sizeDelta": [0, 0]},
        {"type": "Image", "color": color, "raycastTarget": False}], "children": children}


def canvas(children):
    return {"name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "screenMatchMode": "Expand", "matchWidthOrHeight": 0.5}],
        "children": children}


def bus_template(name, cells, body_color):
    length = cells * CELL
    return {"name": name, "tag": "Player", "active": False, "components": [
        {"type": "PlayerControl", "length": cells, "speed": 10, "audioSource": f"@{name}"},
        {"type": "AudioSource", "clip": "engine_rev", "volume": 0.6},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 8000},
        {"type": "BoxCollider", "size": [CELL * 0.8, 2.0, length - 0.3], "center": [0, 1.0, 0]},
        # A little inside the body: touching a neighbour parked a cell away is not a crash.
        {"type": "BoxCollider", "isTrigger": True, "size": [CELL * 0.66, 1.6, length - 0.6],
         "center": [0, 1.0, 0]},
        {"type": "PathFollower", "enabled": False}],
        "children": [{"name": "Body", "scale": [0.9, 0.9, (length - 0.5) / 11.0],
                      "components": [{"type": "MeshRenderer", "model": "bus",
                                      "color": body_color}]}] + roof_marks(length)}


def roof_marks(length):
    """What the camera above sees of a bus's ends: the windscreen and headlights at the front,
    red lamps at the back (the body takes the bus's colour, these keep theirs)."""
    roof, front = 2.8, (length - 0.5) / 2

    def mark(name, x, z, size, color):
        return {"name": name, "position": [x, roof, z], "scale": size,
                "components": [{"type": "MeshRenderer", "model": "box", "color": color,
                                "unlit": True}]}
    return [mark("Windscreen", 0, front - 0.55, [1.9, 0.05, 0.8], "#1e272e"),
            mark("Headlight Left", -0.62, front - 0.08, [0.5, 0.06, 0.16], "#fffbe0"),
            mark("Headlight Right", 0.62, front - 0.08, [0.5, 0.06, 0.16], "#fffbe0"),
            mark("Tail Light Left", -0.7, -front + 0.08, [0.4, 0.06, 0.14], "#d63031"),
            mark("Tail Light Right", 0.7, -front + 0.08, [0.4, 0.06, 0.14], "#d63031")]


def board_scene(levels):
    lot_pieces = [
        bus_template("Bus2", 2, "#f2c21a"),
        bus_template("Bus3", 3, "#e8553a"),
        {"name": "Obstacle", "tag": "Obstacle", "active": False, "components": [
            {"type": "BlockBox"},
            {"type": "BoxCollider", "size": [CELL * 0.8, 2.0, CELL * 0.8], "center": [0, 1.0, 0]}],
         "children": [{"name": "Cone", "scale": [3, 3, 3],
                       "components": [{"type": "MeshRenderer", "model": "traffic_cone"}]}]},
        {"name": "Border", "active": False, "components": [
            {"type": "BorderParking"}, {"type": "BoxCollider", "isTrigger": True,
                                        "size": [1, 1, 1], "center": [0, 1.0, 0]}]},
        {"name": "Gate", "active": False, "components": [
            {"type": "GateControl", "TransitionGameobject": "@Gate/Barrier"},
            {"type": "BoxCollider", "isTrigger": True, "size": [2, 2, 8], "center": [0, 1, 0]}],
         "children": [{"name": "Barrier", "components": [
             {"type": "Animator", "clip": "animations/barrier.json"}],
             "children": [{"name": "Arm", "components": [
                 {"type": "MeshRenderer", "model": "toll_plaza", "part": "barrier"}]}]}]},
        {"name": "Exit", "active": False, "components": [
            {"type": "DestroyParking"},
            {"type": "BoxCollider", "isTrigger": True, "size": [8, 2, 2], "center": [0, 1, 0]}]},
        {"name": "Surface", "active": False, "components": [
            {"type": "MeshRenderer", "model": "ground", "color": "#3d4045"}]},
        {"name": "Line", "active": False, "components": [
            {"type": "MeshRenderer", "model": "lot_line"}]},
        {"name": "Lot", "active": False, "components": [
            {"type": "JamLot", "cellSize": CELL, "bus2Template": "@Bus2", "bus3Template": "@Bus3",
             "obstacleTemplate": "@Obstacle", "borderTemplate": "@Border",
             "gateTemplate": "@Gate", "exitTemplate": "@Exit", "surfaceTemplate": "@Surface",
             "lineTemplate": "@Line",
             # Twelve colours far apart, one a bus: no two buses of a lot share one.
             "busColors": [[250, 215, 30], [46, 134, 222], [231, 76, 60], [39, 174, 96],
                           [155, 89, 182], [225, 95, 0], [26, 188, 156], [236, 240, 241],
                           [52, 73, 94], [253, 121, 168], [127, 140, 141], [139, 90, 43]]}]},
    ]
    hud = panel("GameUI", "#00000000", [
        # Beside the lot, under RETRY: over the lot it would cross the lot's border.
        text("LevelIndicator", "LEVEL : 1", 40, (140, 150), anchor=(0, 0), box=(260, 60),
             bold=True),
        button("Retry", "RETRY", "GameManagerParking", "GameManagerParking.RetryLevel",
               (140, 60), anchor=(0, 0), box=(220, 80)),
        button("Menu", "MENU", "GameManagerParking", "GameManagerParking.LoadMenu",
               (-140, 60), anchor=(1, 0), box=(220, 80), color="#576574")])
    win = panel("WinUI", "#000000b0", [
        text("Title", "LEVEL COMPLETE", 64, (0, -140), box=(900, 100), bold=True,
             color="#feca57"),
        text("GameWinText", "1", 96, (0, -20), box=(300, 120), bold=True),
        button("Next", "NEXT", "GameManagerParking", "GameManagerParking.RetryLevel", (150, 140)),
        button("Menu", "MENU", "GameManagerParking", "GameManagerParking.LoadMenu", (-150, 140),
               color="#576574")], active=False)
    return {"objects": [
        {"name": "GameManagerParking", "components": [
            {"type": "GameManagerParking", "WinUI": "Canvas/WinUI", "GameUI": "Canvas/GameUI",
             "Cam": "Main Camera", "Stars": "Stars",
             "LevelIndicator": "Canvas/GameUI/LevelIndicator",
             "GameWinText": "Canvas/WinUI/GameWinText", "Levels": levels, "lotTemplate": "@Lot",
             "color": [[255, 244, 214], [214, 232, 255], [255, 222, 222], [222, 255, 226],
                       [240, 230, 255]]}]},
        {"name": "AudioManager2", "components": [{"type": "AudioSource", "clip": "crash"}]},
        {"name": "Swipes", "components": [{"type": "SwipeControl"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 46, -5],
         "rotation": [90, 0, 0], "components": [
             {"type": "Camera", "fieldOfView": 30, "farClipPlane": 400, "clearFlags": "Color",
              "backgroundColor": [0.36, 0.62, 0.36, 1]},
             {"type": "ColorGrading", "enabled": False}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [
            {"type": "Light", "intensity": 0.8}]},
        {"name": "Sky", "components": [{"type": "SkySettings"}]},
        {"name": "Ground", "position": [0, -0.02, 0], "scale": [300, 1, 300], "components": [
            {"type": "MeshRenderer", "model": "ground", "color": "#3f7a3f"}]},
        {"name": "Stars", "position": [0, 20, 0], "components": [
            {"type": "ParticleEmitter", "preset": "celebration", "playOnAwake": False}]},
        canvas([hud, win]),
    ], "templates": lot_pieces}


def menu_scene():
    return {"objects": [
        {"name": "MenuManagerParking", "components": [
            {"type": "MenuManagerParking", "LevelText": "Canvas/Panel/LevelText",
             "MoreGamesURL": "https://example.com/games",
             "RateUsURL": "https://example.com/rate"}]},
        {"name": "Main Camera", "components": [
            {"type": "Camera", "clearFlags": "Color", "backgroundColor": [0.16, 0.2, 0.3, 1]}]},
        canvas([panel("Panel", "#00000000", [
            text("Title", "PARKING JAM", 72, (0, -200), box=(900, 110), bold=True,
                 color="#feca57"),
            text("LevelText", "Current Level : 1", 44, (0, -80), box=(700, 80)),
            button("Play", "PLAY", "MenuManagerParking", "MenuManagerParking.LoadGame", (0, 40),
                   box=(320, 110), color="#10ac84"),
            button("MoreGames", "MORE GAMES", "MenuManagerParking", "MenuManagerParking.MoreGames",
                   (-180, 190), box=(320, 80), color="#576574"),
            button("RateUs", "RATE US", "MenuManagerParking", "MenuManagerParking.RateUs",
                   (180, 190), box=(320, 80), color="#576574"),
            # Back to the bus game's menu, as the platform's back does.
            button("Home", "HOME", "MenuManagerParking", "MenuManagerParking.Home", (140, 60),
                   anchor=(0, 0), box=(220, 80), color="#576574")])]),
    ]}


def splash_scene():
    return {"objects": [
        {"name": "SplashParking", "components": [
            {"type": "SplashParking", "makerURL": "https://example.com"}]},
        {"name": "Main Camera", "components": [
            {"type": "Camera", "clearFlags": "Color", "backgroundColor": [0.1, 0.1, 0.14, 1]}]},
        canvas([text("Title", "PARKING JAM", 80, (0, -40), box=(1000, 120), bold=True,
                     color="#feca57"),
                text("Loading", "Loading...", 32, (0, 80), box=(600, 60))]),
    ]}


def main():
    levels = [f"parkingjam/levels/level{n:02}.json" for n in range(1, 31)]
    scenes = {"gameparking.json": board_scene(levels), "menuparking.json": menu_scene(),
              "parkingjam_splash.json": splash_scene()}
    for name, scene in scenes.items():
        with open(os.path.join("content", "scenes", name), "w") as out:
            json.dump(scene, out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
