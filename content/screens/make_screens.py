#!/usr/bin/env python3
"""Writes the templates of the win screen, the prize wheel, the leaderboard screen and the star
burst into assets/Prefabs. Run it after changing the layout here:

    python3 content/screens/make_screens.py

Units are canvas units of the 1080 x 1920 reference; each screen's panel keeps its design size
and FitToRegion scales it into its share of the screen (see src/ui/framework/FitToRegion.h)."""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Prefabs")


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), amax=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(amax or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), amax=(1, 1))


def node(name, comps, children=None, active=True, **extra):
    n = {"name": name, "layer": "UI", "components": comps}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    n.update(extra)
    return n


def image(sprite=None, color="#FFFFFF", sliced=False, raycast=None, **more):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = "@UI/Sprites/" + sprite
    if sliced:
        c["imageType"] = 1
    if raycast is not None:
        c["raycastTarget"] = raycast
    c.update(more)
    return c


def text(value, size, color="#FFFFFF", align=4, key=None):
    comps = [{"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
              "raycastTarget": False}]
    if key:
        comps.append({"type": "UILocalize", "Key": key})
    return comps


def label(name, value, size, pos, box, color="#FFFFFF", key=None, anchor=(0.5, 0.5), align=4):
    return node(name, [rect(anchor, pos, box)] + text(value, size, color, align, key))


def button(name, method, target, pos, size, color, caption=None, key=None, icon=None, anchor=(0.5, 0.5),
           caption_color="#2B2118", font=52):
    children = []
    if icon:
        children.append(node("Icon", [rect((0.5, 0.5), (0, 0) if not caption else (-size[0] / 2 + 60, 0),
                                           (70, 70)), image(icon, "#FFFFFF", raycast=False)]))
    if caption is not None:
        off = 40 if icon else 0
        children.append(node("Label", [rect((0, 0), (off / 2, 0), (-off, 0), amax=(1, 1))] +
                             text(caption, font, caption_color, 4, key)))
    return node(name, [rect(anchor, pos, size), image("Button", color, sliced=True),
                       {"type": "Button", "onClick": [{"target": target, "method": method}]},
                       {"type": "UITouchScale"}], children)


def fit(portrait, landscape, margin=24):
    return {"type": "FitToRegion", "portraitMin": list(portrait[0]), "portraitMax": list(portrait[1]),
            "landscapeMin": list(landscape[0]), "landscapeMax": list(landscape[1]), "margin": margin}


def screen(name, component, children):
    return {"name": name, "layer": "UI", "active": False,
            "components": [stretch(), {"type": "Animator", "controller": "@Animators/UI/Screen"}, component],
            "children": children}


def write(rel, data):
    path = os.path.join(ROOT, rel)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---- the burst on each star: eight glints flying out and shrinking (unscaled time)
def star_burst():
    glints = []
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        d = 150 if k % 2 == 0 else 110
        glints.append(node(f"Glint{k}", [
            rect((0.5, 0.5), (0, 0), (64, 64)), image("Sparkle", "#FFF6C0", raycast=False),
            {"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [d * math.sin(a), d * math.cos(a), 0],
             "isRelative": True, "duration": 0.45, "ease": "OutQuad", "unscaledTime": True, "autoPlay": True},
            {"type": "TweenAnimation", "animationType": "Scale", "endValue": [0.1, 0.1, 1], "duration": 0.6,
             "delay": 0.1, "ease": "OutQuad", "unscaledTime": True, "autoPlay": True}]))
    ring = node("Flash", [rect((0.5, 0.5), (0, 0), (200, 200)), image("Sparkle", "#FFFFFFCC", raycast=False),
                          {"type": "TweenAnimation", "animationType": "Scale", "endValue": [0.05, 0.05, 1],
                           "duration": 0.35, "ease": "OutQuad", "unscaledTime": True, "autoPlay": True}])
    return {"name": "UIStarBurst", "layer": "UI", "components": [rect((0.5, 0.5), (0, 0), (10, 10))],
            "children": [ring] + glints}


# ---- the win screen
def game_win():
    slots = []
    for i, (x, y, s) in enumerate([(-240, 20, 190), (0, 60, 230), (240, 20, 190)]):
        slots.append(node(f"Slot{i}", [rect((0.5, 0.5), (x, y), (s, s)), image("Star", "#1B2838AA", raycast=False)],
                          [node("Star", [rect((0.5, 0.5), (0, 0), (s, s)), image("Star", raycast=False)],
                                active=False)]))
    panel = node("Panel", [rect((0.5, 0.5), (0, 0), (940, 820)), image("Panel", "#2E4057", sliced=True),
                           fit(((0, 0.5), (1, 1)), ((0, 0), (0.5, 1)))], [
        label("Title", "Level Complete!", 72, (0, -80), (860, 110), "#FFE082", "GameWin_Title", anchor=(0.5, 1)),
        label("Level", "", 50, (0, -170), (860, 80), "#C9D6E3", anchor=(0.5, 1)),
        node("Stars", [rect((0.5, 0.5), (0, 40), (900, 300))], slots),
        label("Best", "", 44, (0, -150), (860, 70), "#FFFFFF"),
        button("TryAgainButton", "OnClick_TryAgain", "#", (-300, 100), (270, 130), "#9FB8AD", "Try Again",
               "GameWin_TryAgain", anchor=(0.5, 0), font=46),
        button("HomeButton", "OnClick_Home", "#", (0, 100), (270, 130), "#C9D6E3", "Home", "GameWin_Home",
               anchor=(0.5, 0), font=46),
        button("NextButton", "OnClick_Next", "#", (300, 100), (270, 130), "#F2A541", "Next", "GameWin_Next",
               anchor=(0.5, 0), font=46),
        button("AdRemoveButton", "OnClick_AdRemove", "#", (-70, -70), (100, 100), "#E57373", icon="IconNoAds",
               anchor=(1, 1)),
    ])
    comp = {"type": "UIGameWin", "m_Stars": ["#Panel/Stars/Slot0/Star", "#Panel/Stars/Slot1/Star",
                                            "#Panel/Stars/Slot2/Star"],
            "m_StarExplosion": "@Prefabs/Effects/UIStarBurst", "adRemoveButton": "#Panel/AdRemoveButton",
            "levelText": "#Panel/Level", "bestText": "#Panel/Best"}
    shade = node("Shade", [stretch(), image(None, "#00000070")])
    return screen("UIGameWin", comp, [shade, panel])


# ---- the prize wheel
ITEMS = [("Coin", 0, 20, 4), ("Ticket", 2, 1, 2), ("Coin", 0, 50, 3), ("Coin", 0, 200, 1),
         ("Ticket", 2, 2, 1), ("Coin", 0, 30, 4), ("Coin", 0, 100, 2), ("Ticket", 2, 5, 1)]


def lucky_spin():
    segs = []
    for k, (icon, _, amount, _) in enumerate(ITEMS):
        a = math.radians(k * 45)
        r = 175
        segs.append(node(f"Segment{k}", [rect((0.5, 0.5), (r * math.sin(a), r * math.cos(a)), (150, 200))], [
            node("Icon", [rect((0.5, 0.5), (0, 30), (84, 84 if icon == "Coin" else 63)),
                          image(icon, raycast=False)]),
            node("Label", [rect((0.5, 0.5), (0, -45), (150, 64))] + text(str(amount), 46, "#3E2723")),
        ], rotation=[0, 0, -k * 45]))
    wheel = node("Wheel", [rect((0.5, 0.5), (0, 0), (620, 620)), image("Wheel", raycast=False)], segs)
    pointer = node("Pointer", [rect((0.5, 0.5), (0, 330), (84, 112), pivot=(0.5, 0.72)),
                               image("WheelPointer", raycast=False)])

    def bar(name, icon, pos, size):
        return node(name, [rect((0.5, 1), pos, (300, 90)), image("Panel", "#1B2838", sliced=True)], [
            node("Icon", [rect((0, 0.5), (50, 0), size), image(icon, raycast=False)]),
            node("Value", [rect((0, 0), (40, 0), (-100, 0), amax=(1, 1))] + text("0", 46, "#FFFFFF", 5))])

    fly = lambda name, icon, target, size: node(name, [
        rect((0.5, 0.5), (0, 40), size), image(icon, raycast=False),
        {"type": "MoveObject", "isMove": False, "move": 4, "toPosition": target, "timeToMoveToPosition": 0.6,
         "isAutoDestroy": True, "timeToDestroy": 0.65}], active=False)
    panel = node("Panel", [rect((0.5, 0.5), (0, 0), (940, 1120)), image("Panel", "#3A506B", sliced=True),
                           fit(((0, 0), (1, 0.5)), ((0.5, 0), (1, 1)))], [
        label("Title", "Lucky Spin", 66, (0, -70), (600, 100), "#FFE082", "LuckySpin_Title", anchor=(0.5, 1)),
        bar("CoinBar", "Coin", (-250, -170), (64, 64)),
        bar("TicketBar", "Ticket", (250, -170), (72, 54)),
        button("HomeButton", "OnClick_Home", "#", (100, -70), (150, 90), "#C9D6E3", "Home", "GameWin_Home",
               anchor=(0, 1), font=38),
        node("WheelRoot", [rect((0.5, 0.5), (0, -10), (640, 640))], [wheel, pointer]),
        button("FreeSpinButton", "OnClick_FreeSpin", "#", (-225, 100), (400, 130), "#81C784", "Free spin",
               "LuckySpin_FreeSpin", icon="IconVideo", anchor=(0.5, 0), font=44),
        button("SpinButton", "OnClick_Spin", "#", (225, 100), (400, 130), "#F2A541", "",
               anchor=(0.5, 0), font=44),
        fly("FlyCoin", "Coin", "#Panel/CoinBar/Icon", (80, 80)),
        fly("FlyTicket", "Ticket", "#Panel/TicketBar/Icon", (88, 66)),
        node("Beep", [rect(), {"type": "AudioSource", "clip": "@Audio/SpinGear", "playOnAwake": False}]),
        node("WinAudio", [rect(), {"type": "AudioSource", "clip": "@Audio/CollectCoin", "playOnAwake": False}]),
    ])
    items = [{"type": t, "icon": "@UI/Sprites/" + icon, "text": str(amount), "amount": amount, "chance": chance}
             for icon, t, amount, chance in ITEMS]
    comp = {"type": "UILuckySpin", "items": items, "wheel": "#Panel/WheelRoot/Wheel",
            "arrow": "#Panel/WheelRoot/Pointer", "spinButton": "#Panel/SpinButton",
            "beepAudio": "#Panel/Beep", "winAudio": "#Panel/WinAudio", "coinText": "#Panel/CoinBar/Value",
            "ticketText": "#Panel/TicketBar/Value", "flyCoin": "#Panel/FlyCoin", "flyTicket": "#Panel/FlyTicket"}
    return screen("UILuckySpin", comp, [panel])


# ---- the leaderboard screen of the desktop game services
def leaderboard():
    rows = []
    for r in range(10):
        rows.append(node(f"Row{r}", [rect((0.5, 1), (0, -45 - r * 84), (780, 76)),
                                     image("Panel", "#FFFFFF18" if r % 2 else "#FFFFFF30", sliced=True,
                                           raycast=False)], [
            node("Rank", [rect((0, 0.5), (80, 0), (120, 70))] + text(str(r + 1), 44, "#FFE082")),
            node("Height", [rect((0.5, 0.5), (0, 0), (300, 70))] + text("0M", 44, "#FFFFFF")),
            node("Latest", [rect((1, 0.5), (-100, 0), (170, 56)), image("Button", "#F2A541", sliced=True,
                                                                       raycast=False)],
                 [node("Label", [stretch()] + text("Latest", 34, "#2B2118", 4, "Leaderboard_Latest"))],
                 active=False),
        ], active=False))
    panel = node("Panel", [rect((0.5, 0.5), (0, 0), (860, 1240)), image("Panel", "#2E4057", sliced=True),
                           fit(((0, 0), (1, 1)), ((0, 0), (1, 1)), margin=30)], [
        label("Title", "Best Heights", 66, (0, -80), (800, 100), "#FFE082", "Leaderboard_Title", anchor=(0.5, 1)),
        label("RankHeader", "Rank", 38, (120, -170), (200, 60), "#C9D6E3", "Leaderboard_Rank", anchor=(0, 1)),
        label("HeightHeader", "Height", 38, (0, -170), (300, 60), "#C9D6E3", "Leaderboard_Height",
              anchor=(0.5, 1)),
        node("Rows", [rect((0.5, 1), (0, -210), (800, 860), pivot=(0.5, 1))], rows),
        label("Empty", "No height reported yet", 44, (0, 40), (760, 200), "#C9D6E3", "Leaderboard_Empty"),
        button("CloseButton", "OnClick_Close", "#", (0, 100), (320, 130), "#F2A541", "Close", "Leaderboard_Close",
               anchor=(0.5, 0), font=48),
    ])
    shade = node("Shade", [stretch(), image(None, "#000000A0")])
    return screen("UILeaderboard", {"type": "UILeaderboard"}, [shade, panel])


if __name__ == "__main__":
    write("Effects/UIStarBurst.json", star_burst())
    write("UI/UIGameWin.json", game_win())
    write("UI/UILuckySpin.json", lucky_spin())
    write("UI/UILeaderboard.json", leaderboard())
