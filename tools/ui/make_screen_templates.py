#!/usr/bin/env python3
"""Writes the view templates of the HUD, the result and win screens and the reward flyer, and the
sprites and animations they use, under assets/resources/UI. Layout on the 1080 x 1920 canvas,
canvas units, y up; anchors from the bottom-left."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "resources", "UI")
ICONS = "UI/Icons"
ICON_NAMES = ["money", "water", "retry", "skip", "win", "lose", "video", "gear", "dot"]
PANELS = {"Panel": (900, 1000), "ButtonGreen": (600, 170), "ButtonGrey": (600, 170), "ButtonPurple": (600, 200), "Pill": (400, 120),
          "GaugeTrack": (120, 720), "Card": (250, 300), "CardWorn": (250, 300), "ShopPanel": (1000, 760)}
WHITE = "#FFFFFF"
SELF = "@self"  # replaced by the path of the object that carries it
INK = "#24405C"
# The mood bubbles' pictures in the order ui_icons draws them: the five moods by EMOJISTATUS, then
# the angry and the happy extras.
MOODS = ["Good", "Sick", "Angry", "Scare", "Happy"]
ANGRY_EXTRAS = ["Fuming", "Scowl"]
HAPPY_EXTRAS = ["InLove", "Laughing"]


def rect(size=None, pos=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=None, stretch=False):
    r = {"type": "RectTransform"}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
        return r
    r["anchorMin"] = list(anchor)
    r["anchorMax"] = list(anchor_max or anchor)
    if pivot:
        r["pivot"] = list(pivot)
    r["sizeDelta"] = list(size)
    r["anchoredPosition"] = list(pos)
    return r


def image(color=WHITE, sprite=None, icon=None, hit=False, **extra):
    i = {"type": "Image", "color": color, "raycastTarget": hit}
    if sprite:
        i["sprite"] = "UI/Sprites/" + sprite
    if icon:
        i["spriteName"] = icon
        i["spriteAtlas"] = ICONS
        i["preserveAspect"] = True
    i.update(extra)
    return i


def label(text="", size=60, color=WHITE, align="Center", wrap=False, outline=False, text_id=None,
          size_class=None):
    comps = [{"type": "Label", "text": text, "fontSize": size, "color": color, "alignment": align,
              "verticalAlignment": "Middle", "raycastTarget": False, "spriteAtlas": ICONS,
              "wordWrapping": wrap}]
    if text_id:
        comps.append({"type": "AutoLoadLocalizationUGUI", "String_ID": text_id, "UpdateText": SELF})
    if size_class or outline:
        comps.append({"type": "AutoLoadFontUGUI", "UpdateText": SELF, "IsOutlineText": outline,
                      "fontSize": size_class or "MEDIUM", "ShouldUpdateFontSize": size_class is not None})
    return comps


def obj(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def button(view, method, component=None):
    return {"type": "Button", "onClick": [{"target": ".", "component": component or view, "method": method}]}


def icon_button(name, icon, pos, anchor, view, method, size=130, caption_id=None):
    children = []
    if caption_id:
        children.append(obj("Caption", [rect((300, 90), (0, -size / 2 - 40))] +
                            label(size=34, text_id=caption_id, outline=True, size_class="VERY_SMALL", wrap=True)))
    return obj(name, [rect((size, size), pos, anchor), image(icon=icon, hit=True), button(view, method)], children)


def resolve_self(node, path):
    for component in node.get("components", []):
        for key, value in component.items():
            if value == SELF:
                component[key] = path or "."
    for child in node.get("children", []):
        resolve_self(child, (path + "/" if path else "") + child["name"])


def write(path, data, comment):
    if "object" in data:
        resolve_self(data["object"], "")
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write("// " + comment + "\n// Written by tools/ui/make_screen_templates.py.\n")
        f.write(json.dumps(data, indent=1, ensure_ascii=False))
        f.write("\n")


def sprites():
    cell = 128
    write("Icons.json", {"type": "SpriteAtlas", "texture": "UI/Pictures/IconTexture",
                         "sprites": [{"name": n, "rect": [i * cell, 0, cell, cell]} for i, n in enumerate(ICON_NAMES)]},
          "The screens' icons, drawn at build time by ui_icons; rich text finds them by name.")
    for name in PANELS:
        write("Sprites/%s.json" % name, {"type": "Sprite", "texture": "UI/Pictures/" + name},
              "A rounded picture drawn at build time by ui_icons, at the size its template uses.")
    for name, index in (("Coin", 0), ("Drop", 1)):
        write("Sprites/%s.json" % name, {"type": "Sprite", "texture": "UI/Pictures/IconTexture",
                                         "rect": [index * cell, 0, cell, cell], "pixelsPerUnit": 140},
              "A reward flyer's picture (about 90 canvas units at its native size).")


def emoji():
    cell = 128
    for index, name in enumerate(MOODS + ANGRY_EXTRAS + HAPPY_EXTRAS):
        write("Emoji/%s.json" % name, {"type": "Sprite", "texture": "UI/Pictures/EmojiTexture",
                                        "rect": [index * cell, 0, cell, cell], "pixelsPerUnit": 150},
              "A mood bubble's picture, drawn at build time by ui_icons (0.85 scene units across).")
    pop = [{"time": 0, "value": [0, 0, 0]}, {"time": 0.2, "value": [1.25, 1.25, 1.25]},
           {"time": 0.35, "value": [1, 1, 1]}, {"time": 0.8, "value": [1, 1, 1]}]
    write("Widgets/EmojiShow.json", {
        "type": "AnimatorController", "parameters": [{"name": "show", "type": "trigger"}], "defaultState": "Hidden",
        "states": [{"name": "Hidden"}, {"name": "Shown"},
                   {"name": "Show", "clip": clip(0.8, [{"property": "Transform.localScale", "interpolation": "smooth",
                                                        "keys": pop}],
                                                 [{"time": 0.8, "function": "OnAnimationDone"}])}],
        "transitions": [{"from": "AnyState", "to": "Show", "conditions": [{"trigger": "show"}], "toSelf": True},
                        {"from": "Show", "to": "Shown", "exitTime": 1}]},
        "A mood bubble pops up and stays; the end of the pop frees it for the next mood. It rests in\n"
        "// Hidden (the template's zero scale) or Shown, sampling nothing.")
    sprites = lambda names: ["UI/Emoji/" + n for n in names]
    write("Widgets/Emoji.json", {"object": {
        "name": "Emoji", "scale": [0, 0, 0],
        "components": [{"type": "Animator", "controller": "UI/Widgets/EmojiShow"},
                       {"type": "Emoji", "_listEmoji": sprites(MOODS), "_listAngry": sprites(ANGRY_EXTRAS),
                        "_listHappy": sprites(HAPPY_EXTRAS), "_sprireRender": "Face", "_animEmoji": "."}],
        # Turned half round: the bubble's forward axis looks at the camera, the picture faces it.
        "children": [{"name": "Face", "rotation": [0, 180, 0],
                      "components": [{"type": "SpriteRenderer", "sprite": "UI/Emoji/Good"}]}]}},
        "A mood bubble over a watering target, hidden until a mood pops it up.")


def clip(length, curves, events):
    return {"length": length, "curves": curves, "events": events}


def animations():
    pop = [{"time": 0, "value": [0.2, 0.2, 1]}, {"time": 0.25, "value": [1.15, 1.15, 1]},
           {"time": 0.4, "value": [1, 1, 1]}, {"time": 1.1, "value": [1, 1, 1]}, {"time": 1.3, "value": [0.6, 0.6, 1]}]
    fade = [{"time": 0, "value": 0}, {"time": 0.15, "value": 1}, {"time": 1.1, "value": 1}, {"time": 1.3, "value": 0}]

    def icon_state(name, shown, hidden):
        return {"name": name, "clip": clip(1.3, [
            {"path": shown, "property": "SceneObject.active", "keys": [{"time": 0, "value": True}]},
            {"path": hidden, "property": "SceneObject.active", "keys": [{"time": 0, "value": False}]},
            {"property": "Transform.localScale", "interpolation": "smooth", "keys": pop},
            {"property": "CanvasGroup.alpha", "keys": fade}],
            [{"time": 1.3, "function": "FinishPlayAnimation"}])}

    write("Widgets/ResultIcon.json", {
        "type": "AnimatorController",
        "parameters": [{"name": "Win", "type": "trigger"}, {"name": "Lose", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle"}, icon_state("Win", "Win", "Lose"), icon_state("Lose", "Lose", "Win")],
        "transitions": [
            {"from": "AnyState", "to": "Win", "conditions": [{"trigger": "Win"}], "toSelf": True},
            {"from": "AnyState", "to": "Lose", "conditions": [{"trigger": "Lose"}], "toSelf": True}]},
        "The HUD's result icon: the star or the cross pops up, stays a moment and fades; its end tells the HUD.")
    def fade(start, end, scale_from, scale_to, length, events):
        return clip(length, [
            {"property": "CanvasGroup.alpha", "keys": [{"time": 0, "value": start}, {"time": length * 0.8, "value": end}]},
            {"path": "Content", "property": "Transform.localScale", "interpolation": "smooth",
             "keys": [{"time": 0, "value": [scale_from, scale_from, 1]}, {"time": length, "value": [scale_to, scale_to, 1]}]}],
            [{"time": 0, "function": events[0]}, {"time": length, "function": events[1]}])

    write("Widgets/HUDFade.json", {
        "type": "AnimatorController",
        "parameters": [{"name": "Show", "type": "trigger"}, {"name": "Hide", "type": "trigger"}],
        "defaultState": "Hidden",
        "states": [{"name": "Hidden"}, {"name": "Shown"},
                   {"name": "Show", "clip": fade(0, 1, 0.92, 1, 0.25, ("OnStartPlayingAnimShow", "OnEndPlayingAnimShow"))},
                   {"name": "Hide", "clip": fade(1, 0, 1, 0.92, 0.2, ("OnStartPlayingAnimHide", "OnEndPlayingAnimHide"))}],
        "transitions": [
            {"from": "AnyState", "to": "Show", "conditions": [{"trigger": "Show"}], "toSelf": True},
            {"from": "AnyState", "to": "Hide", "conditions": [{"trigger": "Hide"}], "toSelf": True},
            {"from": "Show", "to": "Shown", "exitTime": 1},
            {"from": "Hide", "to": "Hidden", "exitTime": 1}]},
        "The HUD's fade, as UI/Anim/ViewFade, resting in Shown or Hidden once a fade is over: a HUD up for\n"
        "// the whole run samples nothing per frame.")
    write("Widgets/MoneyPulse.json", {
        "type": "AnimatorController",
        "parameters": [{"name": "active", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle"}, {"name": "Pulse", "clip": clip(0.3, [
            {"property": "Transform.localScale", "interpolation": "smooth",
             "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.12, "value": [1.18, 1.18, 1]},
                      {"time": 0.3, "value": [1, 1, 1]}]}],
            [{"time": 0.3, "function": "OnAnimationDone"}])}],
        "transitions": [{"from": "AnyState", "to": "Pulse", "conditions": [{"trigger": "active"}], "toSelf": True},
                        {"from": "Pulse", "to": "Idle", "exitTime": 1}]},
        "The money badge's pulse when the balance changes; its end frees the badge for the next one, and it\n"
        "// rests in Idle, sampling nothing.")
    wiggle = [{"time": 0, "value": [0, 0, 0]}, {"time": 0.06, "value": [0, 0, 9]}, {"time": 0.14, "value": [0, 0, -9]},
              {"time": 0.22, "value": [0, 0, 6]}, {"time": 0.3, "value": [0, 0, -4]}, {"time": 0.36, "value": [0, 0, 0]}]
    write("Widgets/MoneyShake.json", {
        "type": "AnimatorController",
        "parameters": [{"name": "active", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle"}, {"name": "Shake", "clip": clip(0.36, [
            {"property": "Transform.localEulerAngles", "keys": wiggle},
            {"property": "Label.color", "keys": [{"time": 0, "value": [1, 0.35, 0.35, 1]},
                                                   {"time": 0.36, "value": [1, 1, 1, 1]}]}], [])}],
        "transitions": [{"from": "AnyState", "to": "Shake", "conditions": [{"trigger": "active"}], "toSelf": True},
                        {"from": "Shake", "to": "Idle", "exitTime": 1}]},
        "The money counter's shake when a purchase finds too little money: it wobbles and flushes red.")


def money_counter(pos, anchor, path, shakes=False):
    """`path`: the counter's object path inside its template. A counter that `shakes` plays the
    out-of-money feedback when a purchase finds too little money."""
    name = path.split("/")[-1]
    listener = {"type": "BasicEventListener", "Event": "Economy/MoneyChangeEvent",
                "Response": [{"target": path, "component": "MoneyUpdate", "method": "OnUpdateMoney"},
                             {"target": path, "component": "InGameMoney", "method": "OnMoneyChange"}]}
    update = {"type": "MoneyUpdate", "txtMoney": path + "/Amount"}
    components = [rect((290, 104), pos, anchor), image("#00000059", sprite="Pill"),
                  {"type": "Animator", "controller": "UI/Widgets/MoneyPulse"}, update,
                  {"type": "InGameMoney", "_animator": path}, listener]
    amount = [rect(stretch=True)] + label("0 <sprite name=\"money\">", 58)
    if shakes:
        update["_outOfMoney"] = path + "/Amount"
        amount.append({"type": "Animator", "controller": "UI/Widgets/MoneyShake", "unscaledTime": True})
        components.append({"type": "BasicEventListener", "Event": "Economy/OutOfMoneyEvent",
                           "Response": [{"target": path, "component": "MoneyUpdate", "method": "OnNotEnougMoney"}]})
    return obj(name, components, [obj("Amount", amount)])


def hud():
    top = (0.5, 1)
    top_left = (0, 1)
    top_right = (1, 1)
    content = [
        obj("LevelPill", [rect((330, 104), (0, -120), top), image("#00000059", sprite="Pill", hit=True),
                          button("HUDView", "OnCheatButtonPressed")],
            [obj("LevelText", [rect(stretch=True)] + label("Level 1", 62, outline=True))]),
        money_counter((-185, -120), top_right, "Content/Money"),
        icon_button("Retry", "retry", (110, -120), top_left, "HUDView", "RefreshButtonPressed", 124),
        icon_button("Setting", "gear", (110, -270), top_left, "HUDView", "OnSetting", 110),
        obj("InGame", [rect(stretch=True)], [
            obj("Progress", [rect((560, 46), (0, -238), top), image("#FFFFFF73", sprite="Pill")], [
                obj("Fill", [rect((-16, -16), anchor=(0, 0), anchor_max=(1, 1)),
                             image("#43C463", sprite="Pill", imageType="Filled", fillMethod="Horizontal",
                                   fillOrigin=0, fillAmount=0)]),
                obj("Secondary", [rect((-40, 8), (0, -16), (0, 0), (1, 0)),
                                  image("#FFFFFFB0", imageType="Filled", fillMethod="Horizontal", fillAmount=0)]),
                obj("LevelBadge", [rect((92, 92), (0, 0), (0, 0.5)), image("#43C463", icon="dot")],
                    [obj("Number", [rect(stretch=True)] + label("1", 46, outline=True))]),
                obj("Goal", [rect((92, 92), (0, 0), (1, 0.5)), image(icon="win")]),
            ]),
            obj("Gauge", [rect((120, 720), (100, -40), (0, 0.5)), image("#0000004D", sprite="GaugeTrack")], [
                obj("Water", [rect((100, 0), (0, 10), (0.5, 0), pivot=(0.5, 0)), image("#29B6F6")]),
                obj("Drop", [rect((120, 120), (0, 40), (0.5, 1)), image(icon="water")]),
            ]),
            icon_button("Skip", "skip", (-150, -310), top_right, "HUDView", "OnSkipButtonPressed", 120, "SKIP_LEVEL"),
            obj("OutOfWater", [rect((960, 150), (0, 380))] +
                label("Out of water!", 90, "#FF5A5A", text_id="OUT_OF_WATER", outline=True, size_class="VERY_LARGE"),
                active=False),
        ], active=False),
        obj("Start", [rect(stretch=True)], [
            obj("Backing", [rect((900, 280), (0, -490)), image("#0000004D", sprite="Pill")]),
            obj("TapToStart", [rect((1000, 160), (0, -440))] +
                label("Tap to start", 100, text_id="TAP_TO_START", outline=True, size_class="SUPER_LARGE")),
            obj("Tutorial", [rect((1000, 100), (0, -555))] +
                label("Hold to steer", 50, text_id="HOLD_TO_STEER", outline=True, size_class="MEDIUM"), active=False),
            # Before the run only: the shop dresses the runner of the run about to start.
            icon_button("Shop", "money", (-110, -270), top_right, "HUDView", "OnShowShop", 110, "SHOP"),
        ]),
    ]
    result_icon = obj("ResultIcon", [rect((420, 420), (0, 220)), {"type": "CanvasGroup"},
                                     {"type": "Animator", "controller": "UI/Widgets/ResultIcon"}, {"type": "ResultIcon"}],
                      [obj("Win", [rect(stretch=True), image(icon="win")], active=False),
                       obj("Lose", [rect(stretch=True), image(icon="lose")], active=False)], active=False)
    view = {"type": "HUDView", "isFullscreen": True, "showDefault": True,
            "content": "Content", "progressBar": "Content/InGame/Progress/Secondary",
            "resultIcon": "ResultIcon", "objTutorial": "Content/Start/Tutorial",
            "rtProgress": "Content/InGame/Gauge/Water", "objSetting": "Content/Setting",
            "objOutOfWater": "Content/InGame/OutOfWater", "levelText": "Content/LevelPill/LevelText",
            "objStart": "Content/Start", "objInGame": "Content/InGame",
            "imgProgress": "Content/InGame/Progress/Fill",
            "txtLevel": "Content/InGame/Progress/LevelBadge/Number", "objShop": "Content/Start/Shop",
            "MaxY": 700, "flyerTargets": ["Content/InGame/Gauge/Drop", "Content/Money"]}
    write("Views/HUD.json", {"object": obj("HUD", [rect(stretch=True), {"type": "CanvasGroup"},
                                                   {"type": "Animator", "controller": "UI/Widgets/HUDFade",
                                                    "unscaledTime": True}, view],
                                           [obj("Content", [rect(stretch=True), {"type": "CanvasGroup"}], content),
                                            result_icon])},
          "The heads-up display over the running level. Full-screen, so the splash under it fades out; only\n"
          "// its buttons take pointer events, so touches elsewhere reach the level.")


def claim_buttons(view, plain_method, multiple_target):
    loading = obj("Loading", [rect((200, 60), (0, 70), (0.5, 0))] + label("Loading", 34, text_id="LOADING",
                                                                          size_class="VERY_SMALL"), active=False)
    video = obj("Video", [rect((96, 96), (-240, 0), (0.5, 0.5)), image(icon="video")], active=False)
    multiple = obj("Multiple", [rect((600, 200), (0, 350), (0.5, 0)), image(sprite="ButtonPurple", hit=True),
                                {"type": "Button", "onClick": [{"target": multiple_target, "component": "BtnRV",
                                                                "method": "OnClick"}]},
                                {"type": "BtnRV", "objLoading": multiple_target + "/Loading",
                                 "objVideo": multiple_target + "/Video"}],
                   [video, loading, obj("Text", [rect((420, 180), (40, 6))] +
                                        label("CLAIM \n<sprite name=\"money\"> 0", 58))])
    plain = obj("Claim", [rect((600, 170), (0, 150), (0.5, 0)), image(sprite="ButtonGreen", hit=True),
                          button(view, plain_method)],
                [obj("Text", [rect((560, 150), (0, 6))] + label("claim <sprite name=\"money\"> 0", 58))])
    return multiple, plain


def result_view():
    multiple, plain = claim_buttons("ResultView", "OnNextLevel", "Content/Buttons/Multiple")
    content = obj("Content", [rect((900, 1000), (0, 200)), image(sprite="Panel")], [
        obj("Win", [rect(stretch=True)], [
            obj("Badge", [rect((300, 300), (0, 20), (0.5, 1)), image(icon="win")]),
            obj("Caption", [rect((820, 90), (0, -205), (0.5, 1))] +
                label("Level complete!", 60, "#2E9A4A", text_id="LEVEL_COMPLETE", size_class="MEDIUM_LARGE"))],
            active=False),
        obj("Lose", [rect(stretch=True)], [
            obj("Badge", [rect((300, 300), (0, 20), (0.5, 1)), image(icon="lose")]),
            obj("Caption", [rect((820, 90), (0, -205), (0.5, 1))] +
                label("Level failed", 60, "#D9383E", text_id="LEVEL_FAILED", size_class="MEDIUM_LARGE"))],
            active=False),
        obj("Title", [rect((820, 230), (0, -360), (0.5, 1))] + label("", 80, INK, wrap=True, size_class="LARGE")),
        obj("Buttons", [rect(stretch=True)], [multiple, plain], active=False),
    ])
    view = {"type": "ResultView", "isFullscreen": False, "showDefault": True,
            "txtTitle": "Content/Title", "txtBonusMoney": "Content/Buttons/Claim/Text",
            "txtBonuMultipleMoney": "Content/Buttons/Multiple/Text",
            "objWin": "Content/Win", "objLose": "Content/Lose",
            "btnRV": "Content/Buttons/Multiple", "objButtonsNext": "Content/Buttons"}
    write("Views/ResultView.json", {"object": obj("ResultView", [
        rect(stretch=True), {"type": "CanvasGroup"},
        {"type": "Animator", "controller": "UI/Anim/ViewPopup", "unscaledTime": True}, view],
        [obj("Backdrop", [rect(stretch=True), image("#0A1A3340", hit=True)]), content])},
        "The result screen after a level, over the HUD while the next level loads behind it: the win or\n"
        "// lose title and badge, and the two claims (x4 through a rewarded video, plain through an advert).\n"
        "// The panel stands high and the backdrop is light: the showcase character dances below it.")


def win_view():
    content = obj("Content", [rect((900, 1000), (0, 40)), image(sprite="Panel")], [
        obj("Badge", [rect((300, 300), (0, 20), (0.5, 1)), image(icon="win")]),
        obj("Title", [rect((820, 200), (0, -300), (0.5, 1))] + label("", 76, INK, wrap=True, size_class="LARGE")),
        obj("ScoreCaption", [rect((400, 70), (-200, -470), (0.5, 1))] +
            label("Score", 46, "#6A7F95", text_id="SCORE", size_class="MEDIUM_SMALL")),
        obj("Score", [rect((400, 110), (-200, -560), (0.5, 1))] + label("0", 90, INK)),
        obj("BestCaption", [rect((400, 70), (200, -470), (0.5, 1))] +
            label("Best", 46, "#6A7F95", text_id="BEST", size_class="MEDIUM_SMALL")),
        obj("Best", [rect((400, 110), (200, -560), (0.5, 1))] + label("0", 90, INK)),
        obj("Continue", [rect((600, 200), (0, 330), (0.5, 0)), image(sprite="ButtonPurple", hit=True),
                         {"type": "Button", "onClick": [{"target": "Content/Continue", "component": "BtnRV",
                                                         "method": "OnClick"}]},
                         {"type": "BtnRV", "objLoading": "Content/Continue/Loading",
                          "objVideo": "Content/Continue/Video"}],
            [obj("Video", [rect((96, 96), (-220, 0)), image(icon="video")], active=False),
             obj("Loading", [rect((200, 60), (0, 70), (0.5, 0))] + label("Loading", 34, text_id="LOADING",
                                                                           size_class="VERY_SMALL"), active=False),
             obj("Text", [rect((420, 180), (40, 0))] + label("Continue", 60, text_id="CONTINUE", outline=True,
                                                             size_class="MEDIUM_LARGE"))]),
        obj("Replay", [rect((600, 150), (0, 140), (0.5, 0)), image(sprite="ButtonGreen", hit=True),
                       button("WinView", "OnReplay")],
            [obj("Text", [rect((560, 130), (0, 6))] + label("Replay", 56, text_id="REPLAY", outline=True,
                                                           size_class="MEDIUM"))]),
    ])
    view = {"type": "WinView", "isFullscreen": False, "showDefault": True, "txtScore": "Content/Score",
            "txtTitle": "Content/Title", "txtBest": "Content/Best", "btnRV": "Content/Continue"}
    write("Views/WinView.json", {"object": obj("WinView", [
        rect(stretch=True), {"type": "CanvasGroup"},
        {"type": "Animator", "controller": "UI/Anim/ViewPopup", "unscaledTime": True}, view],
        [obj("Backdrop", [rect(stretch=True), image("#0A1A3399", hit=True)]), content])},
        "A simpler end screen: an ending phrase, the score and best, continue (rewarded video) and replay.")


def setting_view():
    def switch(name, method, caption):
        path = "Content/" + name
        return obj(name, [rect((600, 150), (0, {"Music": -250, "Sfx": -420}[name]), (0.5, 1)),
                          image(sprite="ButtonGreen", hit=True), button("SettingView", method)],
                   [obj("Text", [rect((560, 130), (0, 6))] + label(caption, 56, outline=True))]), path

    music, music_path = switch("Music", "OnMusicButtonPressed", "MUSIC: ON")
    sfx, sfx_path = switch("Sfx", "OnSFXButtonPressed", "SFX: ON")
    content = obj("Content", [rect((900, 1000), (0, 40)), image(sprite="Panel")], [
        obj("Title", [rect((820, 120), (0, -100), (0.5, 1))] +
            label("Settings", 76, INK, text_id="SETTINGS_TITLE", size_class="LARGE")),
        obj("Close", [rect((110, 110), (-20, -20), (1, 1), pivot=(1, 1)), image("#D9383E", icon="dot", hit=True),
                      button("SettingView", "OnClose")],
            [obj("X", [rect(stretch=True)] + label("X", 60, outline=True))]),
        music, sfx,
        obj("Language", [rect((600, 150), (0, -590), (0.5, 1)), image(sprite="ButtonPurple", hit=True),
                         button("SettingView", "OnLanguageButtonPressed")],
            [obj("Flag", [rect((96, 64), (-190, 0)), image()]),
             obj("Text", [rect((400, 130), (50, 6))] +
                 label("Language", 54, text_id="LANGUAGE", outline=True, size_class="MEDIUM"))]),
        obj("Chat", [rect((600, 150), (0, -760), (0.5, 1)), image(sprite="ButtonPurple", hit=True),
                     button("SettingView", "OnChatWithUsPressed")],
            [obj("Text", [rect((560, 130), (0, 6))] +
                 label("Chat with us", 54, text_id="CHAT_WITH_US", outline=True, size_class="MEDIUM"))]),
        obj("Version", [rect((820, 70), (0, 95), (0.5, 0))] + label("v", 40, "#6A7F95")),
    ])
    view = {"type": "SettingView", "isFullscreen": False, "showDefault": True,
            "musicButton": music_path, "sfxButton": sfx_path, "txtMusic": music_path + "/Text",
            "txtSfx": sfx_path + "/Text", "sprites": ["UI/Sprites/ButtonGreen", "UI/Sprites/ButtonGrey"],
            "languageImage": "Content/Language/Flag", "debugInfo": "Content/Version"}
    write("Views/SettingView.json", {"object": obj("SettingView", [
        rect(stretch=True), {"type": "CanvasGroup"},
        {"type": "Animator", "controller": "UI/Anim/ViewPopup", "unscaledTime": True}, view],
        [obj("Backdrop", [rect(stretch=True), image("#0A1A3399", hit=True)]), content])},
        "The settings screen over the HUD: music and effects switches (also the Morse keys of the cheat),\n"
        "// the language list with the current flag, the chat group link and the build version.")


def popup(name, view, content_children, comment, extra=None, size=(900, 1000)):
    content = obj("Content", [rect(size, (0, 40)), image(sprite="Panel")], content_children)
    fields = {"type": view, "isFullscreen": False, "showDefault": True}
    fields.update(extra or {})
    write("Views/%s.json" % name, {"object": obj(name, [
        rect(stretch=True), {"type": "CanvasGroup"},
        {"type": "Animator", "controller": "UI/Anim/ViewPopup", "unscaledTime": True}, fields],
        [obj("Backdrop", [rect(stretch=True), image("#0A1A3399", hit=True)]), content])}, comment)


def title(text, text_id):
    return obj("Title", [rect((820, 120), (0, -100), (0.5, 1))] + label(text, 70, INK, text_id=text_id,
                                                                        size_class="LARGE", wrap=True))


def message(text, text_id):
    return obj("Message", [rect((800, 360), (0, -380), (0.5, 1))] + label(text, 50, "#4A6079", text_id=text_id,
                                                                          size_class="MEDIUM", wrap=True))


def wide_button(name, pos, sprite, view, method, text, text_id, component=None):
    return obj(name, [rect((600, 150), (0, pos), (0.5, 0)), image(sprite=sprite, hit=True),
                      button(view, method, component)],
               [obj("Text", [rect((560, 130), (0, 6))] + label(text, 54, text_id=text_id, outline=True,
                                                               size_class="MEDIUM"))])


def close_button(view):
    return obj("Close", [rect((110, 110), (-20, -20), (1, 1), pivot=(1, 1)), image("#D9383E", icon="dot", hit=True),
                         button(view, "OnClose")],
               [obj("X", [rect(stretch=True)] + label("X", 60, outline=True))])


def small_screens():
    popup("Rate", "RateView", [
        obj("Badge", [rect((240, 240), (0, -330), (0.5, 1)), image(icon="win")]),
        title("Enjoying Drizzle?", "RATE_TITLE"), message("", "RATE_MESSAGE"),
        wide_button("RateNow", 300, "ButtonGreen", "RateView", "OnRatingButtonPressed", "Rate now", "RATE_NOW"),
        wide_button("Later", 120, "ButtonGrey", "RateView", "OnClose", "Later", "LATER")],
        "The rating prompt: rate now opens the store page and leaves the prompt open; later closes it.")
    popup("UpdateView", "UpdateView", [
        title("New version available", "UPDATE_TITLE"), message("", "UPDATE_MESSAGE"),
        obj("CrossPromo", [rect((200, 200), (0, 480), (0.5, 0))], active=False),
        wide_button("UpdateNow", 300, "ButtonGreen", "UpdateView", "OnUpdateButtonPressed", "Update now",
                    "UPDATE_NOW"),
        wide_button("Later", 120, "ButtonGrey", "UpdateView", "OnClose", "Later", "LATER")],
        "The update prompt: update now opens the store page.", {"crossPromoButton": "Content/CrossPromo"})
    popup("ATTView", "ATTView", [
        title("Your privacy", "TRACKING_TITLE"), message("", "TRACKING_MESSAGE"),
        wide_button("Ok", 160, "ButtonGreen", "ATTView", "OnTrackingEnable", "OK", "OK")],
        "The tracking-consent prompt: its button asks the platform for tracking authorization and closes.")


def languages_view():
    write("Widgets/LanguageButton.json", {"object": obj("LanguageButton", [
        rect((370, 116)), image(sprite="Pill", hit=True), {"type": "Button", "onClick": [
            {"target": ".", "component": "CustomizeButton", "method": "OnButtonPressed"}]},
        {"type": "CustomizeButton", "CustomButton": ".", "ButtonIcon": "Flag",
         "sttColor": ["#43C463", "#DCE6F0"]}],
        [obj("Flag", [rect((96, 64), (-110, 0)), image()]),
         obj("Name", [rect((180, 110), (60, 0))] + label("EN", 54, INK))])},
        "One button of the language list: the language's flag and code; green for the current language.")
    popup("LanguagesView", "LanguagesView", [
        obj("Title", [rect((680, 120), (0, -100), (0.5, 1))] + label("Language", 64, INK, text_id="LANGUAGES_TITLE",
                                                                     size_class="LARGE", wrap=True)),
        close_button("LanguagesView"),
        obj("Buttons", [rect((820, 820), (0, -190), (0.5, 1), pivot=(0.5, 1))])],
        "The language list over the settings screen: a flag button per language, built at load.",
        {"languageData": "Localization/LanguageData", "buttonTemplate": "UI/Widgets/LanguageButton",
         "Content": "Content/Buttons"}, (900, 1120))


def shop_view():
    def slot(name, y, path):
        return obj(name, [rect((250, 300), (0, y)), image(sprite="Card", hit=True),
                          {"type": "Button", "onClick": [{"target": path, "component": "BtnShopItem", "method": "OnClickMe"}]},
                          {"type": "BtnShopItem", "imgAvatar": path + "/Avatar", "txtPrice": path + "/Price/Text",
                           "objPrice": path + "/Price", "objOwned": path + "/Owned", "objWorn": path + "/Worn"}], [
            obj("Worn", [rect(stretch=True), image(sprite="CardWorn")], active=False),
            obj("Avatar", [rect((200, 200), (0, 30)), image()]),
            obj("Price", [rect((230, 70), (0, 38), (0.5, 0))], [
                obj("Coin", [rect((56, 56), (-70, 0)), image(icon="money")]),
                obj("Text", [rect((150, 70), (30, 0))] + label("2000", 46, INK, align="Left"))]),
            obj("Owned", [rect((230, 70), (0, 38), (0.5, 0))], active=False),
            obj("Badge", [rect((80, 80), (-8, -8), (1, 1), pivot=(1, 1)), image(icon="win")]),
        ])

    # The worn badge shows on the worn card only: it sits in Worn's place in the tree.
    column = obj("ShopColumn", [rect((280, 640)), {"type": "ShopColumnItem", "btnShop1": "Slot1", "btnShop2": "Slot2"}],
                 [slot("Slot1", 160, "Slot1"), slot("Slot2", -160, "Slot2")])
    for s in column["children"]:
        worn = s["children"][0]
        badge = s["children"].pop()
        worn["children"] = [badge]
    write("Widgets/ShopColumn.json", {"object": column},
          "One column of the shop: two theme cards, one above the other, each the theme's avatar and price.")
    top = (0.5, 1)
    content = obj("Content", [rect(stretch=True)], [
        obj("TopBar", [rect((0, 230), (0, 0), (0, 1), (1, 1), pivot=(0.5, 1)), image("#0A1A3366")], [
            obj("Title", [rect((560, 120), (0, -115), top)] +
                label("Shop", 80, text_id="SHOP_TITLE", outline=True, size_class="LARGE")),
            money_counter((-185, -115), (1, 1), "Content/TopBar/Money", shakes=True),
            obj("Close", [rect((120, 120), (100, -115), (0, 1)), image("#D9383E", icon="dot", hit=True),
                          button("ShopView", "OnClose")],
                [obj("X", [rect(stretch=True)] + label("X", 64, outline=True))]),
        ]),
        obj("Panel", [rect((1000, 760), (0, 60), (0.5, 0), pivot=(0.5, 0)), image(sprite="ShopPanel", hit=True)], [
            obj("Viewport", [rect((840, 680)), {"type": "RectMask"},
                             {"type": "ScrollRect", "content": "Content/Panel/Viewport/Columns", "horizontal": True,
                              "vertical": False, "movementType": "Clamped"}],
                [obj("Columns", [rect((0, 640), (0, 0), (0, 0.5), pivot=(0, 0.5))])]),
        ]),
    ])
    view = {"type": "ShopView", "isFullscreen": True, "showDefault": True,
            "shopColumnTemplate": "UI/Widgets/ShopColumn", "shopData": "Shop/ShopData",
            "tfContent": "Content/Panel/Viewport/Columns"}
    write("Views/ShopView.json", {"object": obj("ShopView", [
        rect(stretch=True), {"type": "CanvasGroup"}, image("#00000000", hit=True),
        {"type": "Animator", "controller": "UI/Anim/ViewFade", "unscaledTime": True}, view], [content])},
        "The shop: the themes in columns of two on a panel at the bottom, the showcase character in its\n"
        "// close-up above it (drawn by its own camera), the balance and a close button on top. Full-screen:\n"
        "// it covers the HUD and takes every touch, so none reaches the level.")


def debug_view():
    def bar_button(name, x, method, text):
        return obj(name, [rect((250, 70), (x, 0), (0, 0), pivot=(0, 0)), image("#000000A6", sprite="Pill", hit=True),
                          button("DebugView", method)],
                   [obj("Text", [rect(stretch=True)] + label(text, 36))])

    log_text = label("", 30, align="Left", wrap=True)
    log_text[0]["verticalAlignment"] = "Top"
    log = obj("Log", [rect((-30, -170), (0, 15), (0, 0), (1, 1)), image("#00000066", hit=True), {"type": "RectMask"},
                      {"type": "ScrollRect", "content": "Console/Log/Content", "horizontal": False}],
              [obj("Content", [rect((0, 730), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1))],
                   [obj("Text", [rect((-24, 0), anchor=(0, 0), anchor_max=(1, 1))] + log_text)])])
    command = obj("Command", [rect((-30, 70), (0, 15), (0, 0), (1, 0), pivot=(0.5, 0)), image("#FFFFFF26", hit=True),
                              {"type": "TextInputField", "textComponent": "Console/Command/Text",
                               "placeholder": "Console/Command/Hint",
                               "onSubmit": [{"target": ".", "component": "DebugView", "method": "EnterCommand"}]}],
                  [obj("Text", [rect((-30, 0), anchor=(0, 0), anchor_max=(1, 1))] + label("", 34, align="Left")),
                   obj("Hint", [rect((-30, 0), anchor=(0, 0), anchor_max=(1, 1))] + label("command", 34, "#FFFFFF73",
                                                                                           align="Left"))])
    console = obj("Console", [rect((-20, 900), (0, 86), (0, 0), (1, 0), pivot=(0.5, 0)), image("#0B1420D9", hit=True)],
                  [obj("Level", [rect((-40, 56), (0, -10), (0, 1), (1, 1), pivot=(0.5, 1))] + label("", 34, align="Left")),
                   log, command], active=False)
    bar = obj("Bar", [rect((780, 70), (10, 6), (0, 0), pivot=(0, 0))], [
        bar_button("Console", 0, "ToggleConsole", "Console"), bar_button("HUD", 260, "ToggleHUD", "HUD"),
        bar_button("Gestures", 520, "OnGestures", "Gestures")])
    view = {"type": "DebugView", "isFullscreen": False, "showDefault": True, "logText": "Console/Log/Content/Text",
            "lvName": "Console/Level", "commandInput": "Console/Command", "consolePanel": "Console",
            "logScrollRect": "Console/Log", "gesturesText": "Bar/Gestures/Text"}
    write("Views/DebugView.json", {"object": obj("DebugView", [rect(stretch=True), view], [console, bar])},
          "The developer screen on the logo layer, in debug mode: a bar along the bottom edge (below the\n"
          "// gesture board's own controls) with the console, HUD and gestures toggles, and the console panel\n"
          "// mirroring the log. Only the bar and the open panel take pointer events.")


def fly_item():
    write("FlyItem.json", {"object": obj("FlyItem", [
        rect((90, 90)), image(sprite="Drop"),
        {"type": "AutoFlyItem", "randomDistance": 160, "timer": 0.9,
         "spritePacks": ["UI/Sprites/Drop", "UI/Sprites/Coin"]}])},
        "One reward icon of the flyers: a water drop or a coin, pooled by the FlyerManager.")


def events():
    for name, kind, comment in (
            ("MoneyChangeEvent", "BasicEvent", "Raised after every stored change of the money balance."),
            ("OutOfMoneyEvent", "BasicEvent", "Raised when a purchase finds too little money."),
            ("ChangeThemeEvent", "IntEvent", "Raised with a theme's ID when the shop buys or wears it.")):
        path = os.path.join(ROOT, "..", "Economy", name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write("// %s\n{ \"type\": \"%s\" }\n" % (comment, kind))


if __name__ == "__main__":
    sprites()
    animations()
    emoji()
    hud()
    result_view()
    win_view()
    setting_view()
    small_screens()
    languages_view()
    shop_view()
    debug_view()
    fly_item()
    events()
