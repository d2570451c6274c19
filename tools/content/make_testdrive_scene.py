#!/usr/bin/env python3
"""Writes content/scenes/testdrive.json: a straight street with a drivable bus, buildings and
trees either side, a chase camera and a small speed panel. The scene that shows the window,
the vehicle kit and the input working together before the city exists.
Run from the repository root: python3 tools/content/make_testdrive_scene.py
"""
import json

ROAD_TILES = 30   # 10 m each, along +Z from z = -50
objects = [
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "intensity": 0.9}]},
    {"name": "Sky", "components": [{"type": "SkySettings", "weather": "day"}]},
    {"name": "Ground", "position": [0, 0, 100], "components": [
        {"type": "BoxCollider", "size": [400, 1, 400], "center": [0, -0.5, 0]}],
     "children": [{"name": "Grass", "position": [0, -0.02, 0], "scale": [400, 1, 400],
                   "components": [{"type": "MeshRenderer", "model": "ground",
                                   "color": "#4f8f4f"}]}]},
    {"name": "Bus", "layer": "Vehicle", "position": [0, 1, 0], "components": [
        {"type": "Rigidbody", "mass": 10000},
        {"type": "BoxCollider", "size": [2.5, 2.4, 11], "center": [0, 1.0, 0]},
        {"type": "VehicleController"},
        {"type": "AudioSource", "clip": "engine_idle", "loop": True, "playOnAwake": True,
         "volume": 0.4}],
     "children": [{"name": "Body", "position": [0, -0.85, 0], "components": [
         {"type": "MeshRenderer", "model": "bus"}]}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -14], "components": [
        {"type": "Camera", "fieldOfView": 55, "farClipPlane": 500},
        {"type": "DrivingCamera", "target": "Bus"}]},
]
for i in range(ROAD_TILES):
    objects.append({"name": f"Road {i}", "position": [0, 0, -50 + 10 * i], "components": [
        {"type": "MeshRenderer", "model": "road_tile"}]})
for i in range(12):
    z = -30 + 25 * i
    for side, x in (("L", -16), ("R", 16)):
        objects.append({"name": f"Building {side}{i}", "position": [x, 0, z],
                        "rotation": [0, 90 if side == "L" else -90, 0], "components": [
                            {"type": "MeshRenderer", "model": "building",
                             "color": ["#d9c9a8", "#a8b8d9", "#d9a8a8"][i % 3]}]})
        objects.append({"name": f"Tree {side}{i}", "position": [x * 0.6, 0, z + 12],
                        "components": [{"type": "MeshRenderer", "model": "tree"}]})
objects.append({"name": "Canvas", "components": [
    {"type": "Canvas", "referenceResolution": [1280, 720], "screenMatchMode": "Expand", "matchWidthOrHeight": 0.5}],
    "children": [{"name": "SpeedPanel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
         "anchoredPosition": [150, -70], "sizeDelta": [260, 100]},
        {"type": "Image", "color": "#1e272ecc", "cornerRadius": 16}],
        "children": [{"name": "Title", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
             "sizeDelta": [0, 0]},
            {"type": "Text", "text": "TEST DRIVE", "fontSize": 30, "bold": True,
             "color": "#feca57"}]}]}]})

with open("content/scenes/testdrive.json", "w") as out:
    json.dump({"objects": objects}, out, indent=1)
    out.write("\n")
