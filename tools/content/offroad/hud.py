"""The offroad scene's screen, cameras, sky, sounds and its controller object.

One canvas on a 1280x720 screen: the driving HUD (a canvas group the controller fades in and
out: top strip, pedals and arrows, the dashboard with the coin count), the minimap, the
start-engine button, the story and ambient panels, the watch-video pop-up, the door button, the
fuel and toll panels, the win, fail and pause panels, the loading panel and the fade overlay.
"""
from city.hud import (AMBIENT_MESSAGES, POPUP_RIGHT, RADIO_CLIPS, SCREAM_CLIPS, TRUCK_URL,
                      mini_map, weather)
from fun.hud import panel
from hud_blocks import (BLUE, CARD, GREEN, GREY, PURPLE, RED, YELLOW, arrow, black_overlay,
                        button_strip, call, card, cash_row, controller_with_sounds,
                        drop_off_passengers, goal_guide, handbrake_button, held, label,
                        live_dashboard, live_text, pedal, rect, round_button, rounded_box,
                        scheme_hover, stored_number, stretch, sun, text)

OM = "OffRoadManager"
C = "Canvas"
AMBIENT_CLIPS = [f"ambient_city{i}" for i in range(1, 8)]
OFFROAD_MESSAGES = [
    "Keep an eye on the fuel gauge - the hills are thirsty.",
    "Toll plazas take coins or a video.",
    "Slow down before the bends, the trail is loose.",
    "Stuck on a slope? The reset button puts you back on the trail.",
    "Rain makes the dirt slippery - brake early.",
    "The villagers wave when the bus comes over the hill.",
    "Try the steering wheel or tilt in the pause menu.",
] + AMBIENT_MESSAGES[:0]


def button(name, caption, op, pos, box=(240, 84), color=BLUE, anchor=(0.5, 0.5), size=28,
           active=True, children=None):
    return round_button(name, caption, call(OM, op), pos, box, color, anchor, size, active=active,
                        children=children)


def strip_button(name, caption, op, slot, side, color=BLUE):
    x = 50 + 84 * slot
    return button(name, caption, op, (x if side == 0 else -x, 48), (76, 76), color, (side, 0), 14)


def pause_button():
    """As the city's: a large symbol over its caption, not a small "II"."""
    made = strip_button("Pause", "", "Pause", 0, 0, GREY)
    made["children"] = [text("Symbol", "II", 30, (0, -9), box=(76, 44)),
                        text("Caption", "PAUSE", 13, (0, 23), box=(76, 22), color="#dfe6e9")]
    return made


def gameplay_canvas():
    horn = held(strip_button("Horn", "HORN", "EnableHorn", 1, 1), call(OM, "DisableHorn"))
    top = button_strip("TopStrip", [
            pause_button(),
            strip_button("Respawn", "RESET", "RespawnBus", 1, 0),
            strip_button("Interior", "VIEW", "InteriorOn", 2, 0),
            strip_button("SeatBelt", "BELT", "SeatBeltButton", 3, 0),
            strip_button("Radio", "RADIO", "ChangeRadio", 0, 1, PURPLE), horn,
            strip_button("Lights", "LIGHTS", "HeadLightsButton", 2, 1),
            strip_button("Hazard", "HAZARD", "AlertIndicatorButton", 3, 1, RED),
            # Slots count in from the right edge: LEFT sits to the left of RIGHT.
            strip_button("LeftIndicator", "LEFT", "LefttIndicatorButton", 5, 1, "#f39c12"),
            strip_button("RightIndicator", "RIGHT", "RightIndicatorButton", 4, 1, "#f39c12"),
            rounded_box("CoinBar", (0, 48), (220, 70), (0.5, 0), "#000000a0", 20, [
                text("Icon", "COINS", 18, (-62, 0), box=(90, 40), color=YELLOW),
                stored_number(live_text("CoinText", "0", 34, (38, 0), (130, 56), "#ffffff"),
                              "Coins")]),
            # Under the strip, right of the ambient message's row.
            goal_guide("OffroadGuideFeed", f"{C}/GamePlayCanvas/TopStrip/GoalGuide", (-176, 140),
                       (1, 0))])
    # The city's live gauges and a speed readout above them.
    dash = live_dashboard("Dashboard", f"{C}/GamePlayCanvas/Dashboard", speed=True)
    return {"name": "GamePlayCanvas", "components": [
        stretch(), {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}], "children": [
        top, dash, arrow("Left", "\u25c0", (110, -110)), arrow("Right", "\u25b6", (280, -110)),
        pedal("Accelerate", "GAS", (-110, -130), (160, 210), "#27ae60d0"),
        pedal("Brake", "BRAKE", (-290, -100), (150, 150), "#c0392bd0"), handbrake_button()]}


def small_panel(name, title, lines, buttons, color=CARD, box=(640, 360)):
    return panel(name, [card([text("Title", title, 46, (0, -box[1] / 2 + 60), box=(600, 70),
                                   color=YELLOW)] + lines + buttons, box=box)],
                 color="#00000080", blocks=True)


def complete_panel():
    rows = (cash_row("LEVEL CASH", "LevelCash", -80) + cash_row("EARNED", "EarnedCash", -20) +
            cash_row("TOTAL", "TotalCash", 40))
    made = small_panel("CompletePanel", "LEVEL COMPLETE!", rows, [
        button("Home", "HOME", "Home", (-215, 150), (190, 80), GREY),
        button("Retry", "RETRY", "Retry", (0, 150), (190, 80)),
        button("Next", "NEXT", "Next", (215, 150), (190, 80), GREEN)], box=(700, 460))
    # The pay counts up as the panel shows, whichever way the level ended.
    card = f"{C}/CompletePanel/Card"
    made["components"].append({"type": "ScoreAnimation", "playOnEnable": True,
                               "lvlCash": f"{card}/LevelCash", "earnedCash": f"{card}/EarnedCash",
                               "totalCash": f"{card}/TotalCash", "animationDuration": 1.5})
    return made


def pause_panel():
    schemes = []
    for i, (op, caption) in enumerate([("Buttons", "BUTTONS"), ("Steering", "STEERING"),
                                       ("Tilt", "TILT")]):
        schemes.append(button(f"Scheme {op}", caption, op, (-200 + 200 * i, 110), (180, 64),
                              "#34495e", children=[scheme_hover(), label(caption, 22)]))
    return small_panel("PausedPanel", "PAUSED", [], [
        button("Resume", "RESUME", "Resume", (0, -100), (320, 80), GREEN),
        button("Retry", "RETRY", "Retry", (-150, 0), (250, 76)),
        button("Home", "HOME", "Home", (150, 0), (250, 76), GREY),
        button("Truck", "TRUCK GAME", "TruckAD", (0, 190), (260, 60), PURPLE, size=22)] + schemes,
        box=(700, 500))


def canvas():
    story = rounded_box("StoryPanel", (0, 190), (960, 130), (0.5, 0), "#0b1320e0", 24, [
        live_text("StoryText", "", 30, (0, 0), (900, 110), YELLOW)], active=False)
    message = rounded_box("MessagePanel", (0, 150), (760, 70), (0.5, 0), "#00000090", 20, [
        live_text("RandomText", "", 24, (0, 0), (740, 60))], active=False)
    popup = rounded_box("WatchVideoPopUp", POPUP_RIGHT, (300, 150), (1, 0.5), "#22313ff0", 22, [
        text("Title", "FREE COINS!", 28, (0, -40), box=(280, 44), color=YELLOW),
        button("Watch", "+500  VIDEO", "WatchVideo", (0, 25), (250, 70), PURPLE, size=26)],
        active=False)
    emoji = {"name": "HitEmoji", "active": False, "components": [
        rect((0, -200), (160, 160), anchor=(0.5, 1)),
        {"type": "Image", "color": "#feca57", "sprite": "circle"}],
        "children": [label("!!", 64, "#2d3436")]}
    fuel = small_panel("FuelPanel", "OUT OF FUEL", [
        text("Hint", "Refill 10 units to drive on.", 26, (0, -30), box=(580, 50))], [
        button("Refill", "1000 COINS", "refill", (-140, 80), (240, 84), GREEN, size=26),
        button("Video", "WATCH VIDEO", "WatchToRefill", (140, 80), (240, 84), PURPLE, size=26)])
    toll = small_panel("TollPanel", "TOLL PLAZA", [
        text("Hint", "Pay the toll to lift the barrier.", 26, (0, -30), box=(580, 50))], [
        button("Pay", "1000 COINS", "TollPlazaPay", (-140, 80), (240, 84), GREEN, size=26),
        button("Video", "WATCH VIDEO", "WatchToTollPlaza", (140, 80), (240, 84), PURPLE,
               size=26)])
    fail = small_panel("FailedPanel", "LEVEL FAILED", [], [
        button("Retry", "RETRY", "Retry", (-130, 60), (220, 90)),
        button("Home", "HOME", "Home", (130, 60), (220, 90), GREY)])
    return {"name": C, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "screenMatchMode": "Expand", "matchWidthOrHeight": 0.5}],
        "children": [
            mini_map("MiniMap", 5, "Main Camera"), gameplay_canvas(),
            button("StartEngineButton", "START ENGINE", "StartEngine", (-190, -150), (300, 110),
                   RED, (1, 1), 30, active=False),
            button("DoorOpenBtn", "OPEN DOOR", "DoorOpen", (-190, -150), (300, 110), GREEN,
                   (1, 1), 30, active=False),
            story, message, popup, emoji, fuel, toll, complete_panel(), fail, pause_panel(),
            panel("LoadingPanel", [text("Loading", "LOADING...", 56, (0, 0), box=(800, 90))],
                  color="#0b1320ff", blocks=True),
            black_overlay()]}


def controller(level_fields):
    scheme = [f"{C}/PausedPanel/Card/Scheme {op}/Hover" for op in ("Buttons", "Steering", "Tilt")]
    fields = dict({
        "type": OM, "Busses": [f"Busses/Bus {i}" for i in range(7)],
        "gamePlayCanvas": f"{C}/GamePlayCanvas", "Dasshboard": f"{C}/GamePlayCanvas/Dashboard",
        "miniMap": f"{C}/MiniMap", "drivingCamera": "Main Camera",
        "drivingCameraRig": "Main Camera", "loadingPanel": f"{C}/LoadingPanel",
        "completePanel": f"{C}/CompletePanel", "failedPanel": f"{C}/FailedPanel",
        "pausedPanel": f"{C}/PausedPanel",
        "CoinText": f"{C}/GamePlayCanvas/TopStrip/CoinBar/CoinText", "Hover": scheme,
        "hitEmoji": f"{C}/HitEmoji", "coinsConfetti": "CoinsConfetti",
        "storyText": f"{C}/StoryPanel/StoryText", "startEngineButton": f"{C}/StartEngineButton",
        "blackOverlay": f"{C}/BlackOverlay", "randomText": f"{C}/MessagePanel/RandomText",
        "levelCashText": f"{C}/CompletePanel/Card/LevelCash",
        "earnedCashText": f"{C}/CompletePanel/Card/EarnedCash",
        "totalCashText": f"{C}/CompletePanel/Card/TotalCash",
        "DoorOpenBtn": f"{C}/DoorOpenBtn", "FuelFillUpPanel": f"{C}/FuelPanel",
        "TollPanel": f"{C}/TollPanel", "WatchVideoPopUp": f"{C}/WatchVideoPopUp",
        "Rain": "Rain", "Storm": "Storm", "sky": "Sky",
        "randomTextsList": OFFROAD_MESSAGES, "RandomAudioClips": AMBIENT_CLIPS,
        "BGAudioClips": RADIO_CLIPS, "passengerAudioClips": SCREAM_CLIPS,
        "dropOffPassengers": ["DropOffPassengers/Passenger A", "DropOffPassengers/Passenger B"],
        "truckURL": TRUCK_URL}, **level_fields)
    return controller_with_sounds(OM, fields)


def hud_objects(level_fields, start):
    camera_at = [start[0][0], start[0][1] + 6, start[0][2] - 14]
    return [controller(level_fields),
            {"name": "Main Camera", "tag": "MainCamera", "active": False, "position": camera_at,
             "components": [{"type": "Camera", "fieldOfView": 55, "farClipPlane": 400,
                             "excludeLayers": ["MiniMap"]},
                            {"type": "DrivingCamera", "distance": 14, "height": 5.5}]},
            sun(),
            {"name": "Sky", "components": [{"type": "SkySettings", "weather": "day"},
                                           {"type": "Lightning", "minPause": 5, "maxPause": 12}]},
            weather("Rain", False), weather("Storm", True),
            {"name": "CoinsConfetti", "active": False, "components": [
                {"type": "ParticleEmitter", "preset": "confetti"}]},
            drop_off_passengers(), canvas()]
