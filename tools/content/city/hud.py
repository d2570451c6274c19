"""The city scene's screen, cameras, sky, effects and its controller object.

Everything the player sees over the road lives on one canvas laid out on a 1280x720 screen:
the top strip of buttons, the driving controls, the minimap, the opening and ambient panels,
the result and pause menus, the loading screen and the fade overlay (drawn last, over all).
Elements are anchored to the screen edge they sit against, so 4:3 tablets and tall phones keep
them in their corners. The look follows the menu scene's: rounded blue buttons, dark cards,
yellow titles.
"""

from hud_blocks import (BLUE, GREEN, GREY, PURPLE, RED, YELLOW, arrow, black_overlay, button_strip,
                        call, card, cash_row, controller_with_sounds, drop_off_passengers,
                        goal_guide, handbrake_button, held, label, live_dashboard, live_text,
                        pedal, race_position, rect, round_button, rounded_box, scheme_hover, span,
                        stretch, sun, text)

GM = "GameplayManager"
CANVAS = "Canvas"
PANEL_CLIP = "animations/city_panel.json"
LOADING_BAR_CLIP = "animations/city_loading_bar.json"
# The minimap's box as fractions of the screen (top-left origin): the panel's anchors and its
# camera's viewport are the same fractions, so the map fills its frame on every screen shape.
MAP_BOX = (0.012, 0.15, 0.182, 0.47)
# Top strip buttons: size and spacing in canvas units. Four a side and the speed with its two
# indicators in the middle still fit a 4:3 screen (1108 units wide).
ICON = 76
STEP = 84
STRIP_Y = 48

STORY_LINES = [
    "Welcome aboard, driver! Pick up the passengers waiting at the first stop.",
    "The morning rush is on. Collect the commuters and fill up at the gas station.",
    "Rain on the windscreen - take the corners gently, your passengers are standing.",
    "A school trip today. Pick up the class and bring them downtown safely.",
    "The market opens early. Shoppers are waiting at the stop with heavy bags.",
    "Tourists want to see the city. Drive them from the stop to the square.",
    "Storm warning! Get your passengers home before the roads flood.",
    "A concert tonight. Fans are waiting - do not keep them late for the show.",
    "Night workers need a ride. Pick them up and refuel before the long run.",
    "The mayor is riding with us today. Keep it smooth and keep it on time.",
    "Roadworks downtown. Follow the map, collect the passengers, find the way round.",
    "A wedding party is waiting at the stop. Do not crease the dresses!",
    "Match day! The fans are loud - get them to the stadium in one piece.",
    "Rain again. The gas station is your friend: stop there before the destination.",
    "Your final shift of the season. Show the city what a real bus driver can do.",
]
AMBIENT_MESSAGES = [
    "Passengers love a smooth ride - brake early!",
    "Follow the line on the map to your next stop.",
    "Use the indicators before you turn.",
    "Coins on the road add to your savings.",
    "Stuck? The respawn button puts you back on the road.",
    "Switch on the headlights when the sky turns dark.",
    "Try the steering wheel or tilt in the pause menu.",
]
AMBIENT_CLIPS = [f"ambient_city{i}" for i in range(1, 8)]
SCREAM_CLIPS = ["scream1", "scream2", "scream3"]
RADIO_CLIPS = ["radio1", "radio2", "radio3"]
TRUCK_URL = "https://example.com/truck"


# --- building blocks ---------------------------------------------------------------------------

def button(name, caption, operation, pos, box=(240, 84), color=BLUE, arg=None, anchor=(0.5, 0.5),
           size=30, children=None, active=True):
    return round_button(name, caption, call(GM, operation, arg), pos, box, color, anchor, size,
                        active=active, children=children)


def icon_button(name, symbol, caption, operation, pos, anchor, color=BLUE):
    """A square HUD button: a symbol over a small caption."""
    return button(name, "", operation, pos, box=(ICON, ICON), color=color, anchor=anchor, children=[
        text("Symbol", symbol, 30, (0, -9), box=(ICON, 44)),
        text("Caption", caption, 13, (0, 23), box=(ICON, 22), color="#dfe6e9")])


def panel(name, children, color="#00000000", active=False, blocks=False):
    """A full-screen holder that fades in with "Menu On" and out (then hides) with "Menu Off"."""
    return {"name": name, "active": active, "components": [
        stretch(), {"type": "Image", "color": color, "raycastTarget": blocks},
        {"type": "CanvasGroup"}, {"type": "Animator", "clip": PANEL_CLIP}],
        "children": children}


# --- driving HUD -------------------------------------------------------------------------------

def top_ui():
    left, right, top = (0, 0), (1, 0), (0.5, 0)

    def at(slot, side=1):
        return (side * (STRIP_Y + STEP * slot), STRIP_Y)

    return button_strip("TopUI", active=False, children=[
            icon_button("Pause", "II", "PAUSE", "PauseButton", at(0), left, GREY),
            icon_button("Respawn", "\u21bb", "RESET", "RespawnBus", at(1), left),
            icon_button("Interior", "\u25a3", "VIEW", "InteriorOn", at(2), left),
            icon_button("SeatBelt", "\u2713", "BELT", "SeatBeltButton", at(3), left),
            icon_button("LeftIndicator", "\u25c0", "LEFT", "LefttIndicatorButton",
                        (-148, STRIP_Y), top, "#f39c12"),
            rounded_box("Speed", (0, STRIP_Y), (180, 84), top, "#000000a0", 20, [
                live_text("PlayerSpeed", "0", 44, (0, -10), (180, 56), YELLOW),
                text("Unit", "KM/H", 15, (0, 27), box=(180, 22), color="#dfe6e9")]),
            icon_button("RightIndicator", "\u25b6", "RIGHT", "RightIndicatorButton",
                        (148, STRIP_Y), top, "#f39c12"),
            icon_button("Hazard", "\u26a0", "HAZARD", "AlertIndicatorButton", at(3, -1), right,
                        RED),
            icon_button("Lights", "\u2600", "LIGHTS", "HeadLightsButton", at(2, -1), right),
            horn_button(icon_button("Horn", "\u266a", "HORN", "EnableHorn", at(1, -1), right)),
            icon_button("Radio", "\u266b", "RADIO", "ChangeRadio", at(0, -1), right, PURPLE),
            promo_icon((-STRIP_Y, STRIP_Y + STEP + 8), right),
            # Under the strip, between the ambient message's row and the promo icon; the race's
            # standing under the minimap, clear of the steering controls and the video pop-up.
            goal_guide("CityGuideFeed", f"{CANVAS}/TopUI/GoalGuide", (-176, STRIP_Y + 92), right),
            race_position(f"{CANVAS}/TopUI/RacePosition", (124, 375), left)])


def promo_icon(pos, anchor):
    """The in-level promo icon: the feed's icon once loaded, else this badge and its link."""
    path = f"{CANVAS}/TopUI/PromoIcon"
    return {"name": "PromoIcon", "components": [
        rect(pos, (ICON, ICON), anchor),
        {"type": "Image", "color": YELLOW, "sprite": "rounded", "cornerRadius": 18},
        {"type": "Button", "onClick": {"target": path, "call": "ShowInGameIcon.OnButtonClick"}},
        {"type": "ShowInGameIcon", "loadedlink": TRUCK_URL, "fallbackContent": f"{path}/Fallback"}],
        "children": [{"name": "Fallback", "components": [stretch()], "children": [
            text("Symbol", "\u2605", 30, (0, -9), box=(ICON, 44), color="#1b2a41"),
            text("Caption", "NEW GAME", 11, (0, 23), box=(ICON, 22), color="#1b2a41")]}]}


def horn_button(made):
    """The horn sounds while the button is held."""
    return held(made, call(GM, "DisableHorn"))


def dashboard():
    """Live gauges of the bus: engine speed and fuel as rising levels, the gear as a letter."""
    return live_dashboard("DashBoard", f"{CANVAS}/ControllerButtons/DashBoard")


def steering_wheel():
    """Dragged sideways it turns (the yellow mark runs round the rim), let go it springs back."""
    path = f"{CANVAS}/ControllerButtons/SteeringWheel"
    return {"name": "SteeringWheel", "active": False, "components": [
        rect((200, -160), (260, 260), anchor=(0, 1)),
        {"type": "Image", "color": "#ffffff00", "sprite": "circle"},
        {"type": "Button", "minTouchSize": 0},
        {"type": "SteeringWheel", "knob": f"{path}/Knob", "knobRadius": 104}],
        "children": [
            {"name": "Hub", "components": [
                rect((0, 0), (170, 170)),
                {"type": "Image", "color": "#2d3436e0", "sprite": "circle",
                 "raycastTarget": False}]},
            {"name": "Knob", "components": [
                rect((0, -104), (44, 44)),
                {"type": "Image", "color": YELLOW, "sprite": "circle", "raycastTarget": False}]}]}


def tilt_steering():
    return {"name": "TiltSteering", "active": False, "components": [
        rect((220, -110), (360, 80), anchor=(0, 1)),
        {"type": "Image", "color": "#00000080", "sprite": "rounded", "cornerRadius": 24,
         "raycastTarget": False},
        {"type": "TiltSteering"}],
        "children": [label("\u21c6 TILT TO STEER", 28)]}


def controller_buttons():
    # One of three ways to steer shows, as chosen: the arrows, the wheel or tilting.
    return {"name": "ControllerButtons", "active": False, "components": [stretch()],
            "children": [
                {"name": "Arrows", "components": [stretch()], "children": [
                    arrow("Left", "\u25c0", (110, -110)),
                    arrow("Right", "\u25b6", (280, -110))]},
                steering_wheel(), tilt_steering(),
                pedal("Brake", "BRAKE", (-290, -100), (150, 150), "#c0392bd0"),
                pedal("Accelerate", "GAS", (-110, -130), (160, 210), "#27ae60d0"),
                handbrake_button(), dashboard()]}


def start_engine_button():
    return button("StartEngineButton", "START ENGINE", "StartEngine", (-190, -150), box=(300, 110),
                  color=RED, anchor=(1, 1), size=32, active=False)


def mini_map(name, depth, follow):
    """A minimap frame; its child 0 is the camera that draws the "MiniMap" layer inside it."""
    x0, y0, x1, y1 = MAP_BOX
    camera = {"name": "Map Camera", "position": [0, 60, 0], "rotation": [90, 0, 0],
              "components": [
                  {"type": "Camera", "orthographic": True, "orthographicSize": 45,
                   "farClipPlane": 200, "depth": depth, "clearFlags": "Color",
                   "backgroundColor": [0.16, 0.2, 0.18, 1], "cullingMask": ["MiniMap", "Default"],
                   "rect": [x0, 1 - y1, x1 - x0, y1 - y0]},
                  {"type": "Minimap", "target": follow, "height": 60}]}
    edge = "#ffffffd0"
    edges = [{"name": side, "components": [span(lo, hi, grow), {"type": "Image", "color": edge,
                                                               "raycastTarget": False}]}
             for side, lo, hi, grow in [("Top", (0, 0), (1, 0), (6, 4)),
                                        ("Bottom", (0, 1), (1, 1), (6, 4)),
                                        ("LeftEdge", (0, 0), (0, 1), (4, 6)),
                                        ("RightEdge", (1, 0), (1, 1), (4, 6))]]
    return {"name": name, "active": False, "components": [
        span((x0, y0), (x1, y1)), {"type": "CanvasGroup", "blocksRaycasts": False}],
        "children": [camera] + edges + [
            text("Caption", "MAP", 16, (0, 14), box=(80, 24), anchor=(0.5, 1), color=YELLOW)]}


def story_panel():
    return rounded_box("StoryPanel", (0, 190), (960, 130), (0.5, 0), "#0b1320e0", 24, [
        live_text("StoryText", "", 32, (0, 0), (900, 110), YELLOW)], active=False)


def message_panel():
    return rounded_box("MessagePanel", (0, 150), (760, 70), (0.5, 0), "#00000090", 20, [
        live_text("RandomText", "", 26, (0, 0), (740, 60))], active=False)


# The pop-ups of the right side sit above the thumb's zone of GAS, BRAKE and HANDBRAKE (the
# bottom 300 units): a thumb going for the pedals never taps them.
POPUP_RIGHT = (-170, -90)


def control_notice():
    """Names the way to steer just chosen in the pause menu, over the road it resumes to."""
    return {"name": "ControlNotice", "active": False, "components": [
        rect((0, 240), (600, 70), anchor=(0.5, 0)),
        {"type": "Image", "color": "#000000b0", "sprite": "rounded", "cornerRadius": 20,
         "raycastTarget": False}],
        "children": [live_text("Message", "CONTROLS: BUTTONS", 30, (0, 0), (580, 60), YELLOW)]}


def watch_video_popup():
    return rounded_box("WatchVideoPopUp", POPUP_RIGHT, (300, 150), (1, 0.5), "#22313ff0", 22, [
        text("Title", "FREE COINS!", 28, (0, -40), box=(280, 44), color=YELLOW),
        button("Watch", "+500  VIDEO", "Watch500VideoButton", (0, 25), box=(250, 70),
               color=PURPLE, size=26)], active=False)


def highway_prize():
    return rounded_box("HighwayPrize", (0, 290), (560, 90), (0.5, 0), "#e8553ae0", 24,
                       [label("SMASHED!  BONUS!", 40, YELLOW)], active=False)


# --- menus -------------------------------------------------------------------------------------

def win_menu():
    rows = (cash_row("LEVEL CASH", "LevelCash", -90) + cash_row("EARNED", "EarnedCash", -30) +
            cash_row("TOTAL", "TotalCash", 30))
    return panel("WinMenu", [card([
        text("Title", "LEVEL COMPLETE!", 54, (0, -185), box=(640, 80), color=YELLOW)] + rows + [
        button("Home", "HOME", "HomeButton", (-215, 165), box=(190, 84), color=GREY),
        button("Replay", "REPLAY", "ReplayButton", (0, 165), box=(190, 84)),
        button("NextLevel", "NEXT", "NextLevelButton", (215, 165), box=(190, 84),
               color=GREEN)])])


def fail_menu():
    return panel("FailMenu", [card([
        text("Title", "LEVEL FAILED", 54, (0, -120), box=(640, 80), color=RED),
        text("Hint", "The opponent got there first. Try again!", 26, (0, -40), box=(620, 50)),
        button("Replay", "REPLAY", "ReplayButton", (-130, 90), box=(220, 90)),
        button("Home", "HOME", "HomeButton", (130, 90), box=(220, 90), color=GREY)],
        box=(680, 380))])


def pause_menu():
    controls = [button(f"Control{i}", caption, "ControllerSelection", (-200 + 200 * (i - 1), 105),
                       box=(180, 64), color="#34495e", arg=i, size=24,
                       children=[scheme_hover(), label(caption, 24)])
                for i, caption in [(1, "BUTTONS"), (2, "STEERING"), (3, "TILT")]]
    return panel("PauseMenu", [card([
        text("Title", "PAUSED", 56, (0, -200), box=(600, 80), color=YELLOW),
        button("Resume", "RESUME", "ResumeButton", (0, -115), box=(320, 80), color=GREEN),
        button("Replay", "REPLAY", "ReplayButton", (-150, -15), box=(250, 76)),
        button("Home", "HOME", "HomeButton", (150, -15), box=(250, 76), color=GREY),
        text("ControlsTitle", "CONTROLS", 22, (0, 50), box=(300, 30), color="#dfe6e9")] +
        controls + [
        button("Exit", "EXIT GAME", "ExitGame", (-140, 200), box=(250, 64), color=RED, size=26),
        button("Truck", "TRUCK GAME", "TruckAD", (140, 200), box=(250, 64), color=PURPLE,
               size=26)],
        box=(700, 520))])


def loading_screen():
    bar = {"name": "LoadingBar", "components": [
        rect((0, 80), (640, 28)), {"type": "Image", "color": "#2d3436", "sprite": "rounded", "cornerRadius": 14},
        {"type": "Animator", "clip": LOADING_BAR_CLIP}], "children": [
        {"name": "Fill", "components": [
            stretch(), {"type": "Image", "color": YELLOW, "sprite": "rounded", "cornerRadius": 14,
                        "fillAmount": 0}]}]}
    return panel("LoadingScreen", [
        text("Loading", "LOADING...", 56, (0, -20), box=(800, 90)), bar],
        color="#0b1320ff", blocks=True)


def canvas():
    return {"name": CANVAS, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "screenMatchMode": "Expand", "matchWidthOrHeight": 0.5},
        {"type": "ChosenControl",
         "highlights": [f"{CANVAS}/PauseMenu/Card/Control{i}/Hover" for i in (1, 2, 3)],
         "notice": f"{CANVAS}/ControlNotice", "noticeText": f"{CANVAS}/ControlNotice/Message",
         # The resume's loading cover stays 4 s: the notice is still up for 2.5 s of road.
         "noticeSeconds": 6.5}],
        "children": [
            mini_map("CityMap", 5, "Main Camera"), mini_map("OffroadMap", 4, "Main Camera"),
            controller_buttons(), top_ui(), start_engine_button(),
            story_panel(), message_panel(), control_notice(), watch_video_popup(),
            highway_prize(),
            {"name": "BG", "active": False, "components": [
                stretch(), {"type": "Image", "color": "#000000a8"}]},
            win_menu(), fail_menu(), pause_menu(), loading_screen(), black_overlay()]}


# --- cameras, sky, effects ---------------------------------------------------------------------

def cameras():
    return [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 8, -14],
             "components": [
                 {"type": "Camera", "fieldOfView": 55, "farClipPlane": 600,
                  "excludeLayers": ["MiniMap"]},
                 {"type": "DrivingCamera", "distance": 14, "height": 5.5}]}]


def weather(name, heavy):
    # Follows the driving camera (the rig keeps it above its target) so the drops fall around
    # the player wherever the bus goes; the storm adds a second, denser sheet.
    sheets = [{"name": f"Sheet {i}", "position": [0, 0, 0], "components": [
        {"type": "ParticleEmitter", "preset": "rain"}]} for i in range(2 if heavy else 1)]
    return {"name": name, "active": False, "position": [0, 10, 0], "components": [
        {"type": "Minimap", "target": "Main Camera", "height": 6, "rotateWithTarget": False}],
        "children": sheets}


def sky_and_effects():
    return [
        sun(),
        # Lightning flashes only while this sky's weather is "storm".
        {"name": "Sky", "components": [{"type": "SkySettings", "weather": "day"},
                                       {"type": "Lightning", "minPause": 5, "maxPause": 12}]},
        weather("Rain", False), weather("Storm", True),
        {"name": "CoinsConfetti", "active": False, "components": [
            {"type": "ParticleEmitter", "preset": "confetti"}]}]


# --- the controller ----------------------------------------------------------------------------

def levels(group):
    return [f"{group}/Level {i}" for i in range(15)]


def gameplay_manager():
    c = CANVAS
    fields = {
        "type": GM,
        "city": "City", "highway": "Highway",
        "multiplayerMode": "MultiplayerMode", "freeDriveMode": "FreeDriveMode",
        "highwayTrafficAI": "HighwayTrafficAI", "multiplayerTrafficAI": "MultiplayerTrafficAI",
        "pickDropLevels": levels("PickDropLevels"), "parkingLevels": levels("ParkingLevels"),
        "highwayLevels": levels("HighwayLevels"),
        "busTemplates": [f"BusTemplates/Bus {i}" for i in range(7)],
        "multiplayerOpponents": [f"Opponents/Opponent {i}" for i in range(3)],
        "dropOffPassengers": ["DropOffPassengers/Passenger A", "DropOffPassengers/Passenger B"],
        "blackOverlay": f"{c}/BlackOverlay", "topUI": f"{c}/TopUI",
        "controllerButtons": f"{c}/ControllerButtons", "startEngineButton": f"{c}/StartEngineButton",
        "nextLevelButton": f"{c}/WinMenu/Card/NextLevel",
        "cityMap": f"{c}/CityMap", "offroadMap": f"{c}/OffroadMap",
        "WatchVideoPopUp": f"{c}/WatchVideoPopUp", "winMenu": f"{c}/WinMenu",
        "failMenu": f"{c}/FailMenu", "pauseMenu": f"{c}/PauseMenu",
        "loadingScreen": f"{c}/LoadingScreen", "loadingBar": f"{c}/LoadingScreen/LoadingBar",
        "BG": f"{c}/BG", "coinsConfetti": "CoinsConfetti", "HighwayPrize": f"{c}/HighwayPrize",
        "DashBoard": f"{c}/ControllerButtons/DashBoard",
        "steeringWheel": f"{c}/ControllerButtons/SteeringWheel",
        "steeringArrows": f"{c}/ControllerButtons/Arrows",
        "tiltSteering": f"{c}/ControllerButtons/TiltSteering",
        "drivingCamera": "Main Camera",
        "storyText": f"{c}/StoryPanel/StoryText", "randomText": f"{c}/MessagePanel/RandomText",
        "PlayerSpeed": f"{c}/TopUI/Speed/PlayerSpeed",
        "levelCashText": f"{c}/WinMenu/Card/LevelCash",
        "earnedCashText": f"{c}/WinMenu/Card/EarnedCash",
        "totalCashText": f"{c}/WinMenu/Card/TotalCash",
        "mainCanvas": c,
        "storyTextsList": STORY_LINES, "randomTextsList": AMBIENT_MESSAGES,
        "RandomAudioClips": AMBIENT_CLIPS, "passengerAudioClips": SCREAM_CLIPS,
        "BGAudioClips": RADIO_CLIPS,
        "DaySkyBox": "day", "RainSkyBox": "rain", "StormSkyBox": "storm",
        "Rain": "Rain", "Storm": "Storm", "sky": "Sky",
        "truckURL": TRUCK_URL,
    }
    return controller_with_sounds(GM, fields)


def hud_objects():
    """Every object of the city scene outside the world and the buses."""
    return ([gameplay_manager()] + cameras() + sky_and_effects() + [drop_off_passengers(),
                                                                       canvas()])
