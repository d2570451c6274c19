#!/usr/bin/env python3
"""Writes web/icons/icon-192.png and icon-512.png, the installed game's icons: the game's own bus
model drawn by the game itself, three-quarter front on a deep blue, with the margin a round
icon mask leaves. A scene of its own is laid out in a temporary content folder beside the game's
models and fonts, and the desktop game draws it offscreen.
Run from the repository root after a dev build: python3 tools/content/make_web_icons.py [GAME]
"""
import json
import os
import subprocess
import sys
import tempfile

GAME = sys.argv[1] if len(sys.argv) > 1 else "build/dev/busgame"
SIZES = (192, 512)

scene = {"objects": [
    {"name": "Sun", "rotation": [40, -35, 0], "components": [{"type": "Light", "intensity": 1.0}]},
    {"name": "Sky", "components": [{"type": "SkySettings", "weather": "day"}]},
    {"name": "Bus", "rotation": [0, 215, 0], "children": [
        {"name": "Body", "position": [0, -1.4, 0], "components": [
            {"type": "MeshRenderer", "model": "bus"}]}]},
    {"name": "Main Camera", "position": [-1.3, 2.2, -17], "rotation": [8, 0, 0], "components": [
        {"type": "Camera", "fieldOfView": 46, "farClipPlane": 100, "clearFlags": "Color",
         "backgroundColor": [0.122, 0.247, 0.4, 1]}]},
]}

with tempfile.TemporaryDirectory() as content:
    root = os.path.abspath("content")
    for entry in os.listdir(root):
        if entry not in ("scenes.json", "scenes"):
            os.symlink(os.path.join(root, entry), os.path.join(content, entry))
    os.mkdir(os.path.join(content, "scenes"))
    with open(os.path.join(content, "scenes", "icon.json"), "w") as out:
        json.dump(scene, out)
    with open(os.path.join(content, "scenes.json"), "w") as out:
        json.dump({"scenes": [{"index": 0, "name": "Icon", "file": "scenes/icon.json"}]}, out)
    for size in SIZES:
        target = os.path.abspath(f"web/icons/icon-{size}.png")
        subprocess.run([GAME, "--content", content, "--prefs", ":memory:", "--window", str(size),
                        str(size), "--run-for", "0.1", "--screenshot", target],
                       check=True, env={**os.environ, "SDL_VIDEODRIVER": "offscreen"},
                       stdout=subprocess.DEVNULL)
        print("wrote", os.path.relpath(target))
