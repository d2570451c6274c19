#!/usr/bin/env python3
"""Writes the menu scene (build index 1, "UI") under content/scenes.

The 3D garage (a turning stage with the seven buses) sits behind one canvas that holds every
menu panel. Panels start hidden except the coin display; UIManager opens the first one.
Run from the repository root: python3 tools/content/make_menu_scene.py
"""
import json
import os

UI = "UIManager"
PROMO = "Canvas/MenuAdPage"
TRUCK_URL = "https://example.com/truck"  # the promo panel's configured store page
PANEL_CLIP = "animations/panel_slide.json"
BUS_COLORS = ["#f2c21a", "#e8553a", "#2e86de", "#10ac84", "#9b59b6", "#f39c12", "#34495e"]
# Character portrait tints (0..255) and the flag painted on the buses for each character.
CHARACTERS = [("MEXICO", [0, 104, 71], "flag:#006847,#ffffff,#ce1126"),
              ("BRAZIL", [0, 156, 59], "flag:#009c3b,#ffdf00,#002776"),
              ("USA", [60, 59, 110], "flag:#b22234,#ffffff,#3c3b6e"),
              ("INDIA", [255, 153, 51], "flag:#ff9933,#ffffff,#138808"),
              ("TURKEY", [227, 10, 23], "flag:#e30a17,#ffffff,#e30a17")]
LEVEL_COUNT = 15
PARKING_JAM_GREEN = "#10ac84"
VIDEO_PURPLE = "#9b59b6"
OFFER_CARD = "#6c5ce7"
# The offer menu's five slots, in slot order: the UIManager operation, its title, what it gives
# and the progress text before any video.
OFFER_SLOTS = [("UnlockFullGame", "FULL GAME", "Everything unlocked", "0/15"),
               ("UnlockAllLevels", "ALL LEVELS", "Every level", "0/10"),
               ("RemoveAds", "NO ADS", "Banners away", "0/10"),
               ("UnlockLargePack", "10K COINS", "Again and again", "0/8"),
               ("UnlockSpecialOffer", "SPECIAL", "All buses, no ads", "0/10")]
# The modes with a video button, by "RewardedMode": the field prefix of UiRewardedVideos and the
# mode button the video badge sits on.
MODE_VIDEOS = [("Highway", "Highway"), ("Parking", "Parking"), ("MultiPlayer", "Multiplayer"),
               ("CityFree", "FreeDrive")]


def rect(pos=(0, 0), box=(260, 90), anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(box)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def text(name, value, size, pos=(0, 0), box=(600, 80), anchor=(0.5, 0.5), color="#ffffff",
         bold=False, active=True, align=None):
    shown = {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold}
    if align:
        shown["alignment"] = align
    return {"name": name, "active": active, "components": [rect(pos, box, anchor), shown]}


def label(value, size=32):
    return {"name": "Label", "components": [
        stretch(), {"type": "Text", "text": value, "fontSize": size, "bold": True}]}


def button(name, caption, call, pos, box=(260, 90), color="#2e86de", arg=None, target=UI,
           anchor=(0.5, 0.5), children=None, active=True):
    click = {"target": target, "call": call}
    if arg is not None:
        click["arg"] = arg
    return {"name": name, "active": active, "components": [
        rect(pos, box, anchor), {"type": "Image", "color": color, "cornerRadius": 18},
        {"type": "Button", "onClick": click}],
        "children": (children if children is not None else [label(caption)])}


def panel(name, children, color="#1b2a41f0", active=False):
    """A full-screen panel that slides in with "Menu On" and out with "Menu Off"."""
    return {"name": name, "active": active, "components": [
        stretch(), {"type": "Image", "color": color},
        {"type": "CanvasGroup"}, {"type": "Animator", "clip": PANEL_CLIP}],
        "children": children}


def popup(name, message, extra=None, parent="Canvas/GarageMenu"):
    """A small framed panel closed by its own button."""
    path = f"{parent}/{name}"
    # Room for two lines: the longer messages wrap.
    children = [text("Message", message, 36, (0, -60), box=(660, 110), bold=True)]
    children += extra or []
    children.append(button("Close", "OK", "Animator.Play", (0, 110), box=(200, 70), arg="Menu Off",
                           target=path))
    return {"name": name, "active": False, "components": [
        rect((0, 0), (720, 320)), {"type": "Image", "color": "#22313ff8", "cornerRadius": 24},
        {"type": "CanvasGroup"}, {"type": "Animator", "clip": PANEL_CLIP}],
        "children": children}


def first_launch_menu():
    characters = [button(f"Character{i}", name, "UIManager.ChooseCharacter", (-440 + 220 * i, 40),
                         box=(200, 200), color=f"#{tint[0]:02x}{tint[1]:02x}{tint[2]:02x}", arg=i,
                         children=[label(name, 26)])
                  for i, (name, tint, _) in enumerate(CHARACTERS)]
    character_selection = {"name": "CharacterSelection", "components": [stretch()], "children": [
        text("Title", "CHOOSE YOUR DRIVER", 56, (0, -200), box=(1000, 90), bold=True,
             color="#feca57")] + characters}
    name_selection = {"name": "NameSelection", "active": False, "components": [stretch()],
                      "children": [
        text("Title", "ENTER YOUR NAME", 56, (0, -200), box=(1000, 90), bold=True,
             color="#feca57"),
        {"name": "NameInput", "components": [
            rect((0, -40), (600, 90)), {"type": "Image", "color": "#ffffff", "cornerRadius": 12},
            {"type": "Text", "text": "", "fontSize": 40, "color": "#1b2a41"},
            {"type": "InputField", "placeholder": "Your name", "characterLimit": 16}]},
        button("Ok", "OK", "UIManager.EnterName", (0, 100), color="#10ac84")]}
    return panel("FirstLaunchMenu", [character_selection, name_selection])


def unlock_everything_menu():
    return panel("UnlockEverythingMenu", [
        text("Title", "UNLOCK EVERYTHING", 64, (0, -160), box=(1000, 100), bold=True,
             color="#feca57"),
        text("Offer", "All buses, all levels, all modes", 36, (0, -60), box=(1000, 60)),
        button("GetIt", "GET IT", "UIManager.GetItButton", (0, 60), box=(320, 100),
               color="#f39c12"),
        button("Close", "NO THANKS", "UIManager.CloseUnlockEverythingMenu", (0, 190),
               box=(320, 80), color="#576574")])


def main_menu():
    return panel("MainMenu", [
        {"name": "Portrait", "components": [
            rect((90, 90), (120, 120), anchor=(0, 0)),
            {"type": "Image", "sprite": "circle", "color": "#ffffff"}]},
        text("PlayerName", "", 40, (360, 90), box=(400, 70), anchor=(0, 0), bold=True),
        button("ChangeProfile", "EDIT", "UIManager.ChangePlayerInfo", (90, 190), box=(140, 60),
               anchor=(0, 0), color="#576574"),
        text("Title", "BUS DRIVER", 80, (0, -150), box=(1000, 120), bold=True, color="#feca57"),
        button("Play", "PLAY", "UIManager.GarageButton", (0, 20), box=(360, 110),
               color="#e8553a"),
        button("Settings", "SETTINGS", "UIManager.SettingsButton", (-300, 170), box=(260, 80),
               color="#576574"),
        button("Store", "STORE", "UIManager.AddCoinsButton", (0, 170), box=(240, 80),
               color="#f39c12"),
        button("Exit", "EXIT", "UIManager.OpenExitMenu", (300, 170), box=(260, 80),
               color="#576574"),
        # The bottom row's captions are a size smaller: "MORE GAMES" keeps to one line.
        button("Privacy", "PRIVACY", "UIManager.PrivacyPolicyButton", (-420, 290), box=(240, 70),
               color="#34495e", children=[label("PRIVACY", 26)]),
        button("MoreGames", "MORE GAMES", "UIManager.MoreGamesButton", (-140, 290),
               box=(240, 70), color="#34495e", children=[label("MORE GAMES", 26)]),
        button("RateUs", "RATE US", "UIManager.RateUsButton", (140, 290), box=(240, 70),
               color="#34495e", children=[label("RATE US", 26)]),
        button("Truck", "TRUCK GAME", "UIManager.TruckAD", (420, 290), box=(240, 70),
               color="#34495e", children=[label("TRUCK GAME", 26)]),
        # The only way up for the promo panel: entering the menu never shows it.
        button("Promo", "NEW GAME!", "MenuAdPage.ShowAdInGamea", (-130, 150), box=(220, 80),
               anchor=(1, 0), color="#10ac84", target=PROMO)])


def promo_panel():
    """The promo panel: another game with its picture, an open and a close button. Authored
    active: it hides itself when created, until the promo button asks for it."""
    picture = {"name": "Picture", "components": [
        rect((0, -50), (800, 360)),
        {"type": "Image", "sprite": "gradient", "color": "#e8553a"}], "children": [
        {"name": "Fallback", "components": [stretch()], "children": [
            text("Name", "TRUCK GAME", 72, (0, -30), box=(760, 100), bold=True),
            text("Tagline", "Haul cargo across the country", 32, (0, 50), box=(760, 60))]}]}
    return {"name": "MenuAdPage", "components": [
        stretch(), {"type": "Image", "color": "#000000c0"}, {"type": "CanvasGroup"},
        {"type": "Animator", "clip": PANEL_CLIP},
        {"type": "MenuAdPage", "MenuAdImg": f"{PROMO}/Card/Picture",
         "CloseBtn": f"{PROMO}/Card/Close", "titleText": f"{PROMO}/Card/Title",
         "fallbackContent": f"{PROMO}/Card/Picture/Fallback", "url": TRUCK_URL}],
        "children": [{"name": "Card", "components": [
            rect((0, 0), (880, 600)), {"type": "Image", "color": "#1b2a41f8", "cornerRadius": 28,
                                       "sprite": "rounded"}],
            "children": [
                picture,
                text("Title", "TRUCK GAME", 40, (0, 180), box=(800, 60), bold=True,
                     color="#feca57"),
                button("Open", "PLAY NOW", "MenuAdPage.Openad", (0, 250), box=(320, 80),
                       color="#10ac84", target=PROMO),
                button("Close", "X", "MenuAdPage.Close", (400, -260), box=(80, 80),
                       color="#576574", target=PROMO)]}]}


def promo_reader():
    """The promo feed reader: the feed's address and what a feed and its pictures may be."""
    return {"name": "XMLReader", "components": [
        {"type": "XMLReader", "feedAddress": "promo/feed.xml", "timeoutSeconds": 8,
         "maxFeedBytes": 262144, "maxImageBytes": 2097152, "maxImageSide": 1024}]}


def rating_bar(i, caption):
    y = -120 + 60 * i
    return {"name": f"RatingBar{i + 1}", "components": [rect((-380, y), (240, 28))], "children": [
        text("Caption", caption, 20, (-190, 0), box=(130, 40), color="#dfe6e9"),
        {"name": "Back", "components": [stretch(), {"type": "Image", "color": "#2d3436"}]},
        {"name": "Fill", "components": [stretch(), {"type": "Image", "color": "#feca57",
                                                    "fillAmount": 0.2}]}]}


def video_counter(name, call, caption, target, pos, box, arg=None, owner=UI):
    """A video button that shows how many videos it has had out of `target`."""
    return button(name, "", call, pos, box=box, color=VIDEO_PURPLE, arg=arg, target=owner,
                  children=[
                      text("Caption", caption, 24, (-30, 0), box=(box[0] - 70, box[1]),
                           bold=True),
                      # The count and its target meet at one edge: "0/5" as "0/10".
                      text("Counter", "0", 26, (box[0] / 2 - 60, 0), box=(40, box[1]),
                           bold=True, color="#feca57", align="right"),
                      text("Target", f"/{target}", 26, (box[0] / 2 - 20, 0), box=(40, box[1]),
                           bold=True, color="#feca57", align="left")])


def garage_menu():
    bars = [rating_bar(i, caption)
            for i, caption in enumerate(["SPEED", "POWER", "HANDLING", "BRAKES"])]
    return panel("GarageMenu", bars + [
        text("Title", "GARAGE", 56, (0, 60), box=(600, 80), anchor=(0.5, 0), bold=True,
             color="#feca57"),
        button("Previous", "<", "UIManager.Previous", (-320, 150), box=(110, 110)),
        button("Next", ">", "UIManager.Next", (320, 150), box=(110, 110)),
        text("BusPrice", "0", 44, (0, 150), box=(400, 70), bold=True, color="#feca57"),
        button("Buy", "BUY", "UIManager.Buy", (-150, 250), box=(260, 90), color="#f39c12"),
        button("Try", "TRY (VIDEO)", "UIManager.WatchVideoToTryTruck", (150, 250), box=(260, 90),
               color="#9b59b6"),
        button("Proceed", "PROCEED", "UIManager.SelectModesButton", (0, 250), box=(320, 90),
               color="#e8553a"),
        button("Back", "BACK", "UIManager.GarageMenuBackButton", (110, 60), box=(180, 70),
               anchor=(0, 0), color="#576574"),
        # Drawn before the pop-ups, so a pop-up covers it rather than the other way round.
        video_counter("BusVideo", "UIManager.BussesRewarded", "ALL BUSES", 5, (430, -40),
                      (320, 90)),
        popup("EnoughCoin", "NOT ENOUGH COINS", [
            button("Video", "+500 (VIDEO)", "UIManager.WatchVideoForEnoughPanel", (0, 20),
                   box=(300, 70), color="#9b59b6")]),
        popup("Congrate", "CONGRATULATIONS! BUS UNLOCKED"),
        popup("PopupRewarded", "WATCH A VIDEO FOR COINS?"),
        popup("BusUnlockPanel", "ALL BUSES UNLOCKED!")], color="#00000000")


CITY_PANEL = "Canvas/CityModesMenu"


def also(button_object, target, state):
    """Gives a button a second click action: play `state` on the animator of `target`."""
    button_object["components"][2]["alsoOnClick"] = {"target": target, "call": "Animator.Play",
                                                     "arg": state}
    return button_object


def mode_grid(rows, color_of=lambda name: "#2e86de"):
    buttons, places = [], {}
    for r, row in enumerate(rows):
        for c, (name, caption, call) in enumerate(row):
            places[name] = (-420 + 420 * c, -140 + 140 * r)
            buttons.append(button(name, caption, call, places[name], box=(380, 110),
                                  color=color_of(name)))
    return buttons, places


def modes_menu():
    rows = [[("City", "CITY", "UIManager.CityModesButton"),
             ("Offroad", "OFFROAD", "UIManager.OffroadButton"),
             ("ParkingJam", "PARKING JAM", "UIManager.BusParkingJam")],
            [("OffroadFree", "OFFROAD FREE", "UIManager.OffroadFreeModeButton"),
             ("Fun", "FUN MODE", "UIManager.FunModeButton"),
             ("Overload", "OVERLOAD", "UIManager.OverLoadPassenger")]]
    colors = {"ParkingJam": PARKING_JAM_GREEN, "Overload": VIDEO_PURPLE, "City": "#e8553a"}
    buttons, _ = mode_grid(rows, lambda name: colors.get(name, "#2e86de"))
    also(buttons[0], CITY_PANEL, "Menu On")  # the city button opens the city-modes panel too
    return panel("ModesMenu", [
        text("Title", "SELECT MODE", 56, (0, 60), box=(800, 80), anchor=(0.5, 0), bold=True,
             color="#feca57")] + buttons + [
        button("Back", "BACK", "UIManager.ModesMenuBackButton", (-220, 270), box=(340, 90),
               color="#576574"),
        button("UnlockAll", "UNLOCK ALL", "UIManager.UnlockFullGameModesButton", (220, 270),
               box=(300, 90), color="#f39c12")])


def city_modes_menu():
    """The five city modes; each closes this panel as it opens the next screen."""
    rows = [[("Career", "CAREER", "UIManager.CareerModeButton"),
             ("Parking", "PARKING", "UIManager.ParkingButton"),
             ("Highway", "HIGHWAY", "UIManager.HighwayButton")],
            [("Multiplayer", "MULTIPLAYER", "UIManager.MultiplayerButton"),
             ("FreeDrive", "FREE DRIVE", "UIManager.FreeDriveButton")]]
    buttons, places = mode_grid(rows)
    for mode_button in buttons:
        also(mode_button, CITY_PANEL, "Menu Off")
    # Each video badge sits on its mode button's lower right corner, leaving the caption clear.
    for mode, (prefix, name) in enumerate(MODE_VIDEOS):
        x, y = places[name]
        buttons.append(video_counter(f"{name}Video", "UiRewardedVideos.WatchModesRewarded",
                                     "VIDEO", 2, (x + 100, y + 36), (170, 44), arg=mode,
                                     owner="UiRewardedVideos"))
    back = also(button("Back", "BACK", "UIManager.CityMenuBackButton", (-220, 270), box=(340, 90),
                       color="#576574"), CITY_PANEL, "Menu Off")
    # The offer menu opens over this panel and leaves it there when it closes.
    unlock = button("UnlockAll", "UNLOCK ALL", "UIManager.UnlockFullGameCityButton", (220, 270),
                    box=(300, 90), color="#f39c12")
    return panel("CityModesMenu", [
        text("Title", "CITY MODES", 56, (0, 60), box=(800, 80), anchor=(0.5, 0), bold=True,
             color="#feca57")] + buttons + [back, unlock])


def level_button(i):
    x = -480 + 240 * (i % 5)
    y = -170 + 150 * (i // 5)
    return button(f"Level{i + 1}", "", "UIManager.LevelMenuNextButton", (x, y), box=(200, 120),
                  color="#2e86de", arg=i, children=[
                      {"name": "Open", "components": [
                          stretch(), {"type": "Text", "text": str(i + 1), "fontSize": 48,
                                      "bold": True}]},
                      {"name": "Lock", "components": [
                          stretch(), {"type": "Image", "color": "#2d3436d0", "cornerRadius": 18},
                          {"type": "Text", "text": "LOCKED", "fontSize": 26, "bold": True,
                           "color": "#b2bec3"}]}])


def levels_menu():
    return panel("LevelsMenu", [
        text("Title", "SELECT LEVEL", 56, (0, 60), box=(800, 80), anchor=(0.5, 0), bold=True,
             color="#feca57")] + [level_button(i) for i in range(LEVEL_COUNT)] + [
        button("Back", "BACK", "UIManager.LevelMenuBackButton", (0, 300), box=(300, 80),
               color="#576574"),
        video_counter("LevelsVideo", "UIManager.LevelsRewarded", "ALL LEVELS", 5, (-400, 300),
                      (320, 80)),
        button("UnlockAll", "UNLOCK ALL", "UIManager.UnlockAllLevelsLevelsButton", (400, 300),
               box=(300, 80), color="#f39c12"),
        popup("LvlUnlockPanel", "ALL LEVELS UNLOCKED!", parent="Canvas/LevelsMenu")])


def volume_slider(name, call, pos):
    """A track the finger drags along: the value is where it is across, shown by the fill."""
    path = f"Canvas/SettingsMenu/{name}"
    return {"name": name, "components": [
        rect(pos, (660, 50)), {"type": "Image", "color": "#34495e", "cornerRadius": 24},
        # The argument is only the binding's shape: the slider passes its value instead.
        {"type": "Slider", "onValueChanged": {"target": "UISoundController", "call": call,
                                              "arg": 1.0},
         "fill": f"{path}/Fill", "handle": f"{path}/Knob"}], "children": [
        {"name": "Fill", "components": [
            stretch(), {"type": "Image", "color": "#feca57", "cornerRadius": 24,
                        "raycastTarget": False}]},
        # The knob the finger takes: a disc centred on the value, anchored there by the slider.
        {"name": "Knob", "components": [
            rect((0, 0), (64, 64), anchor=(1, 0.5)),
            {"type": "Image", "color": "#ffffff", "sprite": "circle", "raycastTarget": False}]}]}


def control_hover():
    """The yellow frame round the way to steer in use (ChosenControl shows it)."""
    return {"name": "Hover", "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [14, 14]},
        {"type": "Image", "color": "#feca57", "cornerRadius": 22, "raycastTarget": False}]}


def control_notice():
    """Says which way to steer a choice in Settings picked, over the main menu it returns to."""
    return {"name": "ControlNotice", "active": False, "components": [
        # In the top band, between the profile and the coins, clear of the title.
        rect((0, 58), (640, 68), anchor=(0.5, 0)),
        {"type": "Image", "color": "#000000c0", "cornerRadius": 30, "raycastTarget": False}],
        "children": [{"name": "Message", "components": [
            stretch(), {"type": "Text", "text": "CONTROLS: BUTTONS", "fontSize": 34,
                        "bold": True, "color": "#feca57"}]}]}


def settings_menu():
    controls = [button(f"Control{i}", caption, "UIManager.ControllerSelection",
                       (-360 + 360 * (i - 1), -60), box=(320, 90), arg=i,
                       children=[control_hover(), label(caption)])
                for i, caption in [(1, "BUTTONS"), (2, "STEERING"), (3, "TILT")]]
    volumes = []
    for row, (kind, op) in enumerate([("SOUND", "SetSoundVolume"), ("MUSIC", "SetMusicVolume")]):
        y = 80 + 100 * row
        volumes.append(text(f"{kind}Caption", kind, 36, (-420, y), box=(220, 70), bold=True))
        volumes.append(volume_slider(f"{kind}Slider", f"UISoundController.{op}", (60, y)))
    return panel("SettingsMenu", [
        text("Title", "SETTINGS", 56, (0, 60), box=(800, 80), anchor=(0.5, 0), bold=True,
             color="#feca57")] + controls + volumes + [
        button("Back", "BACK", "UIManager.SettingsMenuBackButton", (0, 300), box=(300, 80),
               color="#576574")])


def offer_slot(i, call, title, gives, progress):
    """One card of the offer menu: its title, the video badge, the progress and the button."""
    return {"name": f"Slot{i}", "components": [
        rect((-490 + 245 * i, 20), (225, 420)),
        {"type": "Image", "color": OFFER_CARD, "cornerRadius": 20}], "children": [
        text("Title", title, 30, (0, -170), box=(215, 50), bold=True, color="#feca57"),
        text("Gives", gives, 20, (0, -125), box=(215, 40)),
        {"name": "AdIndicator", "components": [
            rect((0, -60), (150, 50)),
            {"type": "Image", "color": VIDEO_PURPLE, "cornerRadius": 24},
            {"type": "Text", "text": "VIDEO", "fontSize": 24, "bold": True}]},
        text("AdCounter", progress, 34, (0, 10), box=(215, 60), bold=True),
        button("Button", "WATCH", f"UIManager.{call}", (0, 160), box=(190, 70),
               color="#f39c12")]}


def store_menu():
    slots = [offer_slot(i, *slot) for i, slot in enumerate(OFFER_SLOTS)]
    return panel("StoreMenu", [
        text("Title", "STORE", 56, (0, 60), box=(800, 80), anchor=(0.5, 0), bold=True,
             color="#feca57")] + slots + [
        button("Coins100", "+100 COINS", "UIManager.WatchVideoButton", (-330, 300),
               box=(280, 80), color=VIDEO_PURPLE),
        button("Coins500", "+500 COINS", "UIManager.Watch500VideoButton", (0, 300),
               box=(280, 80), color=VIDEO_PURPLE),
        button("Back", "BACK", "UIManager.StoreMenuBackButton", (330, 300), box=(280, 80),
               color="#576574")])


def exit_menu():
    return panel("ExitMenu", [
        text("Question", "DO YOU WANT TO QUIT?", 56, (0, -80), box=(1000, 90), bold=True),
        button("Yes", "YES", "UIManager.ExitMenuYesButton", (-160, 60), color="#e8553a"),
        button("No", "NO", "UIManager.ExitMenuNoButton", (160, 60), color="#10ac84")])


def canvas():
    canvas_path = "Canvas"
    coin_display = {"name": "CoinDisplay", "active": False, "components": [
        rect((-150, 50), (240, 64), anchor=(1, 0)),
        {"type": "Image", "color": "#000000a0", "cornerRadius": 30}], "children": [
        {"name": "Coins", "components": [
            stretch(), {"type": "Text", "text": "0", "fontSize": 36, "bold": True,
                        "color": "#feca57"},
            # The stored balance, after every change: a purchase, a video, a reward.
            {"type": "StoredNumberText", "key": "Coins"}]}]}
    loading = panel("LoadingScreen", [
        text("Loading", "LOADING...", 56, (0, -20), box=(800, 90), bold=True),
        text("AdLoadingText", "Ad is loading", 30, (0, 60), box=(600, 60), active=False)],
        color="#0b1320ff")
    settings = f"{canvas_path}/SettingsMenu"
    return {"name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "screenMatchMode": "Expand", "matchWidthOrHeight": 0.5},
        {"type": "ChosenControl",
         "highlights": [f"{settings}/Control{i}/Hover" for i in (1, 2, 3)],
         "notice": f"{canvas_path}/ControlNotice",
         "noticeText": f"{canvas_path}/ControlNotice/Message"}],
        "children": [
            garage_menu(), main_menu(), modes_menu(), city_modes_menu(), levels_menu(), settings_menu(),
            panel("SearchPlayersMenu", [text("Searching", "SEARCHING FOR PLAYERS...", 56,
                                             box=(1000, 90), bold=True)]),
            store_menu(),
            unlock_everything_menu(), exit_menu(), first_launch_menu(),
            # The coin counter stays in view over the store and offers; the promotion is a
            # modal card over everything but the loading screen, its close button clear of it.
            coin_display, promo_panel(), control_notice(), loading,
            popup("LoadFailed", "COULD NOT OPEN THE GAME", [
                text("Hint", "Please try again or choose another mode.", 28, (0, 10),
                     box=(640, 50))], parent=canvas_path)]}


def bus(i, color):
    return {"name": f"Bus{i}", "active": i == 0, "position": [0, 0, 0.25],
            "rotation": [90, 0, 0], "components": [
                {"type": "MeshRenderer", "model": "bus", "color": color}], "children": [
                {"name": "Flag", "position": [0, 3.35, -2], "scale": [1.2, 0.05, 0.8],
                 "components": [{"type": "MeshRenderer", "model": "box",
                                 "texture": CHARACTERS[0][2]}]}]}


def garage_stage():
    # Local z points up (StageRotation turns the stage about it); the yaw shows a bus side-on.
    return {"name": "Stage", "rotation": [-90, 40, 0], "components": [{"type": "StageRotation"}],
            "children": [
                {"name": "Platform", "rotation": [90, 0, 0], "scale": [16, 0.25, 16],
                 "components": [{"type": "MeshRenderer", "model": "cylinder",
                                 "color": "#57606f"}]}] +
            [bus(i, c) for i, c in enumerate(BUS_COLORS)]}


def ui_manager():
    canvas_path = "Canvas"
    garage = f"{canvas_path}/GarageMenu"
    store = f"{canvas_path}/StoreMenu"
    levels = f"{canvas_path}/LevelsMenu"
    slots = len(OFFER_SLOTS)
    fields = {
        "type": UI,
        "firstLaunchMenu": f"{canvas_path}/FirstLaunchMenu",
        "characterSelection": f"{canvas_path}/FirstLaunchMenu/CharacterSelection",
        "nameSelection": f"{canvas_path}/FirstLaunchMenu/NameSelection",
        "nameInputField": f"{canvas_path}/FirstLaunchMenu/NameSelection/NameInput",
        "searchPlayersMenu": f"{canvas_path}/SearchPlayersMenu",
        "unlockEverythingMenu": f"{canvas_path}/UnlockEverythingMenu",
        "mainMenu": f"{canvas_path}/MainMenu",
        "levelsMenu": f"{canvas_path}/LevelsMenu",
        "modesMenu": f"{canvas_path}/ModesMenu",
        "garageMenu": garage,
        "exitMenu": f"{canvas_path}/ExitMenu",
        "settingsMenu": f"{canvas_path}/SettingsMenu",
        "storeMenu": f"{canvas_path}/StoreMenu",
        "loadingScreen": f"{canvas_path}/LoadingScreen",
        "loadFailedMenu": f"{canvas_path}/LoadFailed",
        "AdLoadingText": f"{canvas_path}/LoadingScreen/AdLoadingText",
        "coinsText1": f"{canvas_path}/CoinDisplay/Coins",
        "nameText": f"{canvas_path}/MainMenu/PlayerName",
        "characterImage": f"{canvas_path}/MainMenu/Portrait",
        "characters": [tint for _, tint, _ in CHARACTERS],
        "BusFlag": [f"Stage/Bus{i}/Flag" for i in range(len(BUS_COLORS))],
        "privacyPolicyURL": "https://example.com/privacy",
        "moreGamesURL": "https://example.com/games",
        "rateUsURL": "https://example.com/rate",
        "truckURL": "https://example.com/truck",
        "Busses": [f"Stage/Bus{i}" for i in range(len(BUS_COLORS))],
        "garageNextButton": f"{garage}/Proceed",
        "BuyBtn": f"{garage}/Buy",
        "BusTryBtn": f"{garage}/Try",
        "BusPrice": f"{garage}/BusPrice",
        "specs": [f"{garage}/RatingBar{i}/Fill" for i in range(1, 5)],
        "EnoughCoin": f"{garage}/EnoughCoin",
        "Congrate": f"{garage}/Congrate",
        "popupRewarded": f"{garage}/PopupRewarded",
        "BusPos": "BusPos",
        "Smoke": "Smoke",
        "MainCam": "Main Camera",
        "storeMenuAdIndicators": [f"{store}/Slot{i}/AdIndicator" for i in range(slots)],
        "storeMenuAdCounters": [f"{store}/Slot{i}/AdCounter" for i in range(slots)],
        "storeMenuButtons": [f"{store}/Slot{i}/Button" for i in range(slots)],
        "LvlAdCounter": f"{levels}/LevelsVideo/Counter",
        "LvlAdBtn": f"{levels}/LevelsVideo",
        "LvlUnlockPanel": f"{levels}/LvlUnlockPanel",
        "BusAdcounter": f"{garage}/BusVideo/Counter",
        "BusAdBtn": f"{garage}/BusVideo",
        "BusUnlockPanel": f"{garage}/BusUnlockPanel",
    }
    for key, (_, _, flag) in zip(["Mexico", "Brazil", "USA", "India", "Turky"], CHARACTERS):
        fields[key] = flag
    return {"name": UI, "components": [fields]}


def ui_rewarded_videos():
    modes = CITY_PANEL
    fields = {"type": "UiRewardedVideos"}
    for prefix, name in MODE_VIDEOS:
        fields[f"{prefix}Adcounter"] = f"{modes}/{name}Video/Counter"
        fields[f"{prefix}AdBtn"] = f"{modes}/{name}Video"
    return {"name": "UiRewardedVideos", "components": [fields]}


def menu_scene():
    return {"objects": [
        ui_manager(),
        ui_rewarded_videos(),
        promo_reader(),
        {"name": "LevelManager", "components": [
            {"type": "LevelManager",
             "allLevels": [f"Canvas/LevelsMenu/Level{i + 1}" for i in range(LEVEL_COUNT)]}]},
        {"name": "UISoundController", "components": [
            {"type": "UISoundController", "BGMusic": "UISoundController/BGMusic",
             "soundSlider": "Canvas/SettingsMenu/SOUNDSlider",
             "musicSlider": "Canvas/SettingsMenu/MUSICSlider",
             "click": "UISoundController/Click", "effects": "UISoundController/Effects"}],
         "children": [
             {"name": "BGMusic", "components": [
                 {"type": "AudioSource", "clip": "radio1", "loop": True, "playOnAwake": True,
                  "volume": 0.6}]},
             {"name": "Click", "components": [{"type": "AudioSource", "clip": "click"}]},
             {"name": "Effects", "components": [{"type": "AudioSource", "clip": "coin"}]}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 5, -14],
         "rotation": [12, 0, 0], "components": [
             {"type": "Camera", "clearFlags": "Color",
              "backgroundColor": [0.12, 0.2, 0.32, 1]},
             {"type": "CameraOrbit", "target": "BusPos", "distance": 14, "height": 5,
              "speed": 0, "lookHeight": 1.5},
             {"type": "CameraShake"}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [
            {"type": "Light", "intensity": 0.9}]},
        {"name": "Sky", "components": [{"type": "SkySettings"}]},
        garage_stage(),
        {"name": "BusPos", "position": [0, 0.25, 0]},
        {"name": "Smoke", "position": [0, 0.3, 0], "components": [
            {"type": "ParticleEmitter", "preset": "smoke", "playOnAwake": False}]},
        canvas(),
    ]}


def main():
    with open(os.path.join("content", "scenes", "menu.json"), "w") as out:
        json.dump(menu_scene(), out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
