"""The fun scene's screen: the driving controls with the brake, the top strip (pause, interior
view, headlights, speed, the fun coin count), the level buttons, the run counter, the green and
blue border flashes, and the fade, complete, pause and loading panels. Laid out on a 1280x720
screen like the city's HUD, anchored to the edges the elements sit against.
"""
from hud_blocks import (BLUE, GREEN, GREY, PURPLE, RED, YELLOW, arrow, button_strip, call,
                        captioned_dial, card, dashboard_box, goal_guide, held, label, live_text,
                        pedal, round_button, rounded_box, scheme_hover, span, stored_number,
                        stretch, sun, text)

FM = "FunSceneManager"
SL = "ShortLevels"
CANVAS = "Canvas"
BORDER_CLIP = "animations/border_flash.json"
# Level buttons: name, caption, tier; the run's kind colours its row.
LEVEL_ROWS = [[("ch1", "CH 1", 1), ("ch2", "CH 2", 2), ("ch3", "CH 3", 3)],
              [("g1", "GIFT 1", 1), ("g2", "GIFT 2", 2), ("g3", "GIFT 3", 3)],
              [("st1", "STUNT 1", 1), ("st2", "STUNT 2", 2), ("st3", "STUNT 3", 3)]]
ROW_COLORS = [GREEN, BLUE, RED]


def button(name, caption, click, pos, box=(200, 70), color=BLUE, anchor=(0.5, 0.5), size=26,
           also=None, children=None):
    return round_button(name, caption, click, pos, box, color, anchor, size, corner=16,
                        children=children, also=also)


def panel(name, children, color="#00000000", active=False, blocks=False):
    return {"name": name, "active": active, "components": [
        stretch(), {"type": "Image", "color": color, "raycastTarget": blocks},
        {"type": "CanvasGroup", "blocksRaycasts": blocks}], "children": children}


def top_strip():
    left, right = (0, 0), (1, 0)
    return button_strip("TopStrip", [
            button("Pause", "II", call(FM, "Pause"), (50, 48), (76, 76), GREY, left, 30),
            button("Interior", "VIEW", call(FM, "InteriorOnOff"), (134, 48), (76, 76), BLUE,
                   left, 18),
            button("Lights", "LIGHTS", call(FM, "HeadLight"), (218, 48), (76, 76), BLUE, left, 16),
            rounded_box("Speed", (0, 48), (170, 80), (0.5, 0), "#000000a0", 20, [
                live_text("SpeedText", "0", 42, (0, -10), (170, 54), YELLOW),
                text("Unit", "KM/H", 15, (0, 26), box=(170, 22), color="#dfe6e9")]),
            rounded_box("CoinBar", (-130, 48), (220, 70), right, "#000000a0", 20, [
                text("Icon", "COIN", 20, (-62, 0), box=(90, 40), color=YELLOW),
                stored_number(live_text("CoinText", "0", 36, (38, 0), (120, 56), "#ffffff"),
                              "Coin")])])


def level_buttons():
    rows = []
    for r, row in enumerate(LEVEL_ROWS):
        for c, (name, caption, tier) in enumerate(row):
            rows.append(button(f"Level {name}", caption, call(SL, "LvlStart", name),
                               (-330 + 110 * c, 150 + 62 * r), (100, 54), ROW_COLORS[r],
                               (1, 0), 18, also=call(SL, "GetLvlValue", tier)))
    rows.append(button("Video", "VIDEO", call(SL, "LvlStart", "Video"), (-110, 150 + 62 * 3),
                       (100, 54), PURPLE, (1, 0), 18))
    return {"name": "LevelButtons", "components": [stretch()], "children": rows}


def control_panel():
    brake = button("BrakeButton", "BRAKE", call(FM, "Pause"), (-300, -100), (140, 140),
                   "#c0392bd0", (1, 1), 24)
    held(brake, call("BreakSystem", "BreakOff"), call("BreakSystem", "BreakOn"))
    for c in brake["components"]:
        if c["type"] == "Button":
            c["minTouchSize"] = 0
    return {"name": "ControlPanel", "components": [
        stretch(), {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}], "children": [
        arrow("Left", "\u25c0", (110, -110)), arrow("Right", "\u25b6", (280, -110)),
        pedal("Accelerate", "GAS", (-110, -130), (160, 210), "#27ae60d0"),
        pedal("Brake", "REV", (-290, -270), (120, 90), "#7f8c8dd0"), brake,
        # Under the run's counter: the next ring or gift box, or the stunt's target.
        goal_guide("FunGuideFeed", f"{CANVAS}/ControlPanel/GoalGuide", (0, 216), (0.5, 0))]}


def dashboard():
    gauges = [captioned_dial(name, caption, x)
              for name, caption, x in [("Rpm", "RPM", -90), ("Gear", "D", 0), ("Boost", "FUN", 90)]]
    return dashboard_box("DashBoard", gauges, active=False)


def counter_bar():
    return rounded_box("CounterBar", (0, 150), (260, 70), (0.5, 0), "#000000b0", 24, [
        live_text("OutOffText", "0", 40, (-60, 0), (100, 60), YELLOW),
        text("Slash", "/", 40, (0, 0), box=(30, 60)),
        live_text("TotalText", "5", 40, (60, 0), (100, 60), "#ffffff")], active=False)


def border(name, color):
    edges = [{"name": side, "components": [span(lo, hi), {"type": "Image", "color": color,
                                                          "raycastTarget": False}]}
             for side, lo, hi in [("Top", (0, 0), (1, 0.03)), ("Bottom", (0, 0.97), (1, 1)),
                                  ("Left", (0, 0), (0.02, 1)), ("Right", (0.98, 0), (1, 1))]]
    return {"name": name, "active": False, "components": [
        stretch(), {"type": "CanvasGroup", "blocksRaycasts": False},
        {"type": "Animator", "clip": BORDER_CLIP}], "children": edges}


def pause_panel():
    schemes = []
    for i, (op, caption) in enumerate([("Buttons", "BUTTONS"), ("Steering", "STEERING"),
                                       ("Tilt", "TILT")]):
        schemes.append(button(f"Scheme {op}", caption, call(FM, op), (-200 + 200 * i, 110),
                              (180, 64), "#34495e", size=22,
                              children=[scheme_hover(), label(caption, 22)]))
    return panel("PausePanel", [card([
        text("Title", "PAUSED", 56, (0, -190), box=(600, 80), color=YELLOW),
        button("Resume", "RESUME", call(FM, "Resume"), (0, -100), (320, 80), GREEN),
        button("Retry", "RETRY", call(FM, "Retry"), (-150, 0), (250, 76)),
        button("Home", "HOME", call(FM, "Home"), (150, 0), (250, 76), GREY),
        text("ControlsTitle", "CONTROLS", 22, (0, 60), box=(300, 30), color="#dfe6e9")] +
        schemes, box=(700, 480))], color="#000000a0", blocks=True)


def complete_panel():
    return panel("Completepanel", [card([
        text("Title", "LEVEL COMPLETE!", 54, (0, -40), box=(640, 80), color=YELLOW),
        text("Hint", "Coins added - keep driving!", 26, (0, 40), box=(620, 50))],
        box=(680, 240), pos=(0, 20))])


def canvas():
    return {"name": CANVAS, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "screenMatchMode": "Expand", "matchWidthOrHeight": 0.5}],
        "children": [
            control_panel(), dashboard(), top_strip(), level_buttons(), counter_bar(),
            button("StartButton", "START", call(FM, "StartBtn"), (130, 0), (200, 80), RED,
                   (0, 0.5), 30),
            border("GreenBorder", "#2ecc71"), border("BlueBorder", "#3498db"),
            complete_panel(), pause_panel(),
            panel("FadePanel", [], color="#000000ff", blocks=True),
            panel("LoadingPanel", [text("Loading", "LOADING...", 56, (0, 0), box=(800, 90))],
                  color="#0b1320ff", blocks=True)]}


def controller_fields():
    c = CANVAS
    scheme = [f"{c}/PausePanel/Card/Scheme {op}/Hover" for op in ("Buttons", "Steering", "Tilt")]
    return {"type": FM, "Busses": [f"Busses/Bus {i}" for i in range(7)],
            "drivingCamera": "Main Camera", "Hover": scheme, "DashBoard": f"{c}/DashBoard",
            "PausePanel": f"{c}/PausePanel", "ControlPanel": f"{c}/ControlPanel",
            "LoadingPanel": f"{c}/LoadingPanel", "SpeedText": f"{c}/TopStrip/Speed/SpeedText",
            "CoinText": f"{c}/TopStrip/CoinBar/CoinText", "StartButton": f"{c}/StartButton"}


def short_levels_fields(level_fields):
    c = CANVAS
    return dict({"type": SL, "FadePanel": f"{c}/FadePanel", "CheckPoints": "CheckPoints",
                 "Completepanel": f"{c}/Completepanel", "CounterBar": f"{c}/CounterBar",
                 "GreenBoarder": f"{c}/GreenBorder", "BlueBoader": f"{c}/BlueBorder",
                 "TotalText": f"{c}/CounterBar/TotalText",
                 "OutOffText": f"{c}/CounterBar/OutOffText"}, **level_fields)


def hud_objects(level_fields):
    # The controller comes first: its scene start picks the bus the others read.
    return [{"name": FM, "components": [controller_fields()]},
            {"name": SL, "components": [short_levels_fields(level_fields)]},
            {"name": "BreakSystem", "components": [{"type": "BreakSystem"}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 8, -164],
             "components": [{"type": "Camera", "fieldOfView": 55, "farClipPlane": 170},
                            {"type": "DrivingCamera", "distance": 14, "height": 5.5}]},
            sun(),
            {"name": "Sky", "components": [{"type": "SkySettings", "weather": "day"}]},
            canvas()]
