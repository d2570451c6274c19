"""The pieces every driving scene's screen is built from: rect transforms, texts, rounded buttons
and boxes, the top strip, dashboard dials, the driving controls, the fade overlay, the cash rows
of a result card, and the controller's sound sources. All are plain dicts in the scene file's
shape, laid out on a 1280x720 canvas; the city, offroad and fun HUDs share them so their
screens look and behave alike.
"""

YELLOW = "#feca57"
BLUE = "#2e86de"
GREY = "#576574"
RED = "#e8553a"
GREEN = "#10ac84"
PURPLE = "#9b59b6"
CARD = "#1b2a41f2"
STRIP = "#0b1320b0"
OVERLAY_CLIP = "animations/overlay_fade.json"
# A controller's sound sources: field, child name, clip, loop.
SOUNDS = [("bgMusic", "BG Music", "radio1", True), ("horn", "Horn", "horn", True),
          ("click", "Click", "click", False), ("engineStart", "Engine Start", "engine_start", False),
          ("win", "Win", "win", False), ("fail", "Fail", "fail", False),
          ("scream", "Scream", "scream1", False),
          ("randomSound", "Random Sound", "ambient_city1", False),
          ("coinsCollection", "Coins Collection", "coin", False),
          ("cutSceneEngine", "Cut Scene Engine", "engine_idle", True),
          ("levelStart", "Level Start", "gear", False)]
# Heard from where they sound: the horn from the bus the player drives (the controller keeps it
# there), left or right of a cut scene's camera.
PLACED_SOUNDS = {"horn"}


def rect(pos=(0, 0), box=(260, 90), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(box)}


def span(lo, hi, grow=(0, 0)):
    """Anchors spread from `lo` to `hi` (fractions of the parent), `grow` units wider."""
    return {"type": "RectTransform", "anchorMin": list(lo), "anchorMax": list(hi),
            "sizeDelta": list(grow)}


def stretch():
    return span((0, 0), (1, 1))


def call(target, operation, arg=None):
    """A click: `target`'s behaviour runs `operation`, with `arg` when given."""
    c = {"target": target, "call": f"{target}.{operation}"}
    if arg is not None:
        c["arg"] = arg
    return c


def text(name, value, size, pos=(0, 0), box=(600, 80), anchor=(0.5, 0.5), color="#ffffff",
         bold=True, active=True):
    return {"name": name, "active": active, "components": [
        rect(pos, box, anchor), {"type": "Text", "text": value, "fontSize": size, "color": color,
                                 "bold": bold}]}


def stored_number(made, key):
    """The text keeps showing the number stored under the preference key, after every change."""
    made["components"].append({"type": "StoredNumberText", "key": key})
    return made


def live_text(name, value, size, pos, box, color=None):
    """A bold text the controller rewrites as the level runs (speed, coins, story lines)."""
    shown = {"type": "Text", "text": value, "fontSize": size, "bold": True}
    if color is not None:
        shown["color"] = color
    return {"name": name, "components": [rect(pos, box), shown]}


def label(value, size=30, color="#ffffff"):
    return {"name": "Label", "components": [
        stretch(), {"type": "Text", "text": value, "fontSize": size, "color": color,
                    "bold": True}]}


def rounded_box(name, pos, box, anchor, color, corner, children, active=None):
    """A rounded, tinted box; `active` is written only when given."""
    made = {"name": name}
    if active is not None:
        made["active"] = active
    made["components"] = [rect(pos, box, anchor), {"type": "Image", "color": color,
                                                   "sprite": "rounded", "cornerRadius": corner}]
    made["children"] = children
    return made


def card(children, box=(680, 500), pos=(0, 0), color=CARD):
    return rounded_box("Card", pos, box, (0.5, 0.5), color, 28, children)


def round_button(name, caption, click, pos, box, color, anchor, size, corner=18, active=None,
                 children=None, also=None):
    """A rounded button running `click` (and `also` after it); its caption unless `children`."""
    press = {"type": "Button", "onClick": click}
    if also:
        press["alsoOnClick"] = also
    made = rounded_box(name, pos, box, anchor, color, corner,
                       children if children is not None else [label(caption, size)], active)
    made["components"].append(press)
    return made


def held(made, on_up, on_down=None):
    """Makes a button act while held: its click (or `on_down`) on touch, `on_up` on release."""
    for component in made["components"]:
        if component["type"] == "Button":
            pressed = component.pop("onClick")
            component["onDown"] = on_down if on_down is not None else pressed
            component["onUp"] = on_up
    return made


def button_strip(name, children, active=None):
    """The darkened strip along the top edge that holds the HUD's buttons."""
    made = {"name": name}
    if active is not None:
        made["active"] = active
    made["components"] = [
        rect((0, 0), (0, 96), anchor=(0, 0), pivot=(0.5, 0)) | {"anchorMax": [1, 0]},
        {"type": "Image", "color": STRIP, "sprite": "gradient", "raycastTarget": False}]
    made["children"] = children
    return made


def hud_readout(name, behaviours, path, pos, box, anchor, size, color):
    """A box of one live line, shown only while `behaviours` (on the holder) have something to
    say: they show and hide `path`/Box and write `path`/Box/Label. Taps go through it."""
    shown = rounded_box("Box", (0, 0), box, (0.5, 0.5), "#000000a0", 18, [label("", size, color)],
                        active=False)
    shown["components"][1]["raycastTarget"] = False
    holder = [{"type": behaviours[0], "box": f"{path}/Box", "label": f"{path}/Box/Label"}]
    return {"name": name, "components": [rect(pos, box, anchor)] + holder + [
        {"type": extra} for extra in behaviours[1:]], "children": [shown]}


def goal_guide(feed, path, pos, anchor):
    """The guide to the next goal: an arrow from the way the bus faces and the distance, fed by
    the scene's `feed` behaviour (the bus and the goal)."""
    return hud_readout("GoalGuide", ["GoalGuide", feed], path, pos, (160, 56), anchor, 28, YELLOW)


def race_position(path, pos, anchor):
    """The race's place and gap to the nearest rival ("1st  +35 m")."""
    return hud_readout("RacePosition", ["RacePosition"], path, pos, (218, 52), anchor, 26,
                       "#ffffff")


def dial(name, x, children):
    """A round dashboard dial, `x` units from the dashboard's middle."""
    return {"name": name, "components": [
        rect((x, 0), (64, 64)), {"type": "Image", "color": "#2d3436", "sprite": "circle"}],
        "children": children}


def captioned_dial(name, caption, x):
    return dial(name, x, [label(caption, 16, "#dfe6e9")])


def dashboard_box(name, children, active=None):
    """The dark box at the bottom middle that holds the dials."""
    return rounded_box(name, (0, -46), (290, 80), (0.5, 1), "#000000b0", 26, children, active)


def live_dashboard(name, path, speed=False):
    """Live gauges of the bus at `path`: engine speed and fuel as rising levels, the gear as a
    letter and, with `speed`, the speed in km/h in a box above them."""
    def gauge(gauge_name, caption, x, color):
        return dial(gauge_name, x, [
            {"name": "Bar", "components": [
                rect((0, 0), (56, 56)),
                {"type": "Image", "color": color, "sprite": "circle", "fillAmount": 0.0,
                 "fillDirection": "vertical", "raycastTarget": False}]},
            label(caption, 16, "#ffffff")])

    children = [gauge("Rpm", "RPM", -90, "#e17055"), dial("Gear", 0, [label("N", 34, YELLOW)]),
                gauge("Fuel", "FUEL", 90, "#00b894")]
    shown = {"type": "Dashboard", "rpmBar": f"{path}/Rpm/Bar", "gearText": f"{path}/Gear/Label",
             "fuelBar": f"{path}/Fuel/Bar"}
    if speed:
        children.append(rounded_box("Speed", (0, -84), (180, 70), (0.5, 0.5), "#000000a0", 20, [
            live_text("Value", "0", 36, (0, -9), (180, 46), YELLOW),
            text("Unit", "KM/H", 14, (0, 22), box=(180, 20), color="#dfe6e9")]))
        shown["speedText"] = f"{path}/Speed/Value"
    made = dashboard_box(name, children)
    made["components"].append(shown)
    return made


def pedal(name, caption, pos, box, color):
    # Held, not clicked: while a finger is on it the vehicle kit's touch source holds the key.
    return {"name": name, "components": [
        rect(pos, box, anchor=(1, 1)),
        {"type": "Image", "color": color, "sprite": "rounded", "cornerRadius": 22},
        {"type": "Button", "minTouchSize": 0},
        {"type": "TouchDrivingButton", "key": name.lower()}],
        "children": [label(caption, 28)]}


def handbrake_button():
    """Held like the pedals, above BRAKE: the on-screen twin of the keyboard's Space."""
    made = pedal("Handbrake", "", (-290, -255), (150, 80), "#8e44add0")
    made["children"] = [label("HANDBRAKE", 18)]
    return made


def arrow(name, symbol, pos):
    return {"name": name, "components": [
        rect(pos, (150, 150), anchor=(0, 1)),
        {"type": "Image", "color": "#ffffff50", "sprite": "circle"},
        {"type": "Button", "minTouchSize": 0},
        {"type": "TouchDrivingButton", "key": name.lower()}],
        "children": [label(symbol, 64)]}


def scheme_hover():
    """The yellow frame round the steering scheme in use, on the pause panel."""
    return {"name": "Hover", "active": False, "components": [
        span((0, 0), (1, 1), (14, 14)), {"type": "Image", "color": YELLOW, "sprite": "rounded",
                                         "cornerRadius": 20, "raycastTarget": False}]}


def cash_row(title, name, y):
    return [text(f"{name}Title", title, 30, (-120, y), box=(300, 56), color="#dfe6e9"),
            text(name, "0", 36, (170, y), box=(220, 56), color=YELLOW)]


def black_overlay():
    # Shown at scene start and faded in by its default state; cinematics fade it out and in.
    return {"name": "BlackOverlay", "components": [
        stretch(), {"type": "Image", "color": "#000000", "raycastTarget": False},
        {"type": "CanvasGroup", "blocksRaycasts": False},
        {"type": "Animator", "clip": OVERLAY_CLIP, "defaultState": "Overlay Off"}]}


def sun():
    return {"name": "Sun", "rotation": [50, -30, 0], "components": [
        {"type": "Light", "intensity": 0.9}]}


def drop_off_passengers():
    def passenger(name, shirt):
        return {"name": name, "active": False, "components": [
            {"type": "DropOffPassenger"}, {"type": "Animator", "clip": "animations/walk.json",
                                           "defaultState": "walk"}],
                "children": [{"name": "Body", "components": [
                    {"type": "MeshRenderer", "model": "person", "color": shirt}]}]}
    return {"name": "DropOffPassengers", "children": [
        passenger("Passenger A", "#ffd2a8"), passenger("Passenger B", "#a8d8ff")]}


def controller_with_sounds(owner, fields):
    """The controller object: its fields, and a sound controller over one child a source."""
    sounds = {"type": "GameplaySoundController"}
    children = []
    for field, child, clip, loop in SOUNDS:
        sounds[field] = f"{owner}/{child}"
        source = {"type": "AudioSource", "clip": clip, "loop": loop}
        if field in PLACED_SOUNDS:
            source["spatialBlend"] = 1.0
        children.append({"name": child, "components": [source]})
    return {"name": owner, "components": [fields, sounds], "children": children}
