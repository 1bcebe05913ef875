#!/usr/bin/env python3
"""Writes content/templates/ui/LevelMap.json: the HUD's map button and the
level-select map with one button per map level and its four level panels.
The level buttons repeat one layout with ids of their own, so they are made
here; edit the LEVELS table (level, opened, implemented, x, y) and run again."""
import json
import pathlib

from ui_template import STRETCH, call, rect

LEVELS = [(1, True, True, -170, -330), (2, True, True, 170, -30), (3, False, False, -170, 270)]


def image(color, sprite=None, raycast=True):
    fields = {"_color": color}
    if sprite: fields["_sprite"] = sprite
    if not raycast: fields["_raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def label(text, size, color="#FFFFFFFF", oid=None, name="Label"):
    node = {"name": name, "components": [rect(**STRETCH),
            {"type": "Text", "fields": {"_text": text, "_fontSize": size, "_alignment": 4, "_color": color,
                                        "_raycastTarget": False}}]}
    if oid: node["id"] = oid
    return node


def button(oid, name, text, color, size, pos, calls, font=44, active=True):
    return {"id": oid, "name": name, "active": active, "components": [
        rect(size=size, pos=pos), image(color, "sprites/ui/JoystickKnob.png" if size[0] == size[1] else None),
        {"type": "Button", "fields": {"_onClick": calls}}], "children": [label(text, font)]}


def level_button(level, opened, implemented, x, y):
    lid = f"level{level}"
    me = f"{lid}/UI_MapLevelButton"
    marks = [
        {"id": f"{lid}shape", "name": "Shape", "components": [rect(size=[190, 190]),
            image("#5DBB63FF", "sprites/ui/JoystickKnob.png", raycast=False)]},
        button(f"{lid}active", "Active", "You are here", "#2E7D32FF", [330, 80], [0, 150],
               [call(me, "OnActiveLevelClick")], font=38),
        {"id": f"{lid}upcoming", "name": "Upcoming", "components": [rect(size=[150, 64], pos=[170, 90]),
            image("#F57C00FF"), {"type": "Button", "fields": {"_onClick": [call(me, "OnUpcomingLevelClick")]}}],
         "children": [label("Next", 36)]},
        button(f"{lid}enter", "Enter", "Play", "#1E88E5FF", [220, 84], [0, -150],
               [call(me, "OnEnterableLevelClick")]),
        button(f"{lid}open", "Open", "Open", "#F9A825FF", [220, 84], [0, -150],
               [call(me, "OnOpenableLevelClick")]),
    ]
    return {"id": lid, "name": f"Level {level}", "components": [
        rect(size=[220, 220], pos=[x, y]),
        {"type": "UI_MapLevelButton", "fields": {
            "t_isOpened": opened, "t_isImplemented": implemented, "_level": level,
            "_activeLevelIndicator": {"ref": f"{lid}active"}, "_upcomingLevelIndicator": {"ref": f"{lid}upcoming"},
            "_enterableLevelIndicator": {"ref": f"{lid}enter"}, "_openableLevelIndicator": {"ref": f"{lid}open"},
            "_stateShapeObject": {"ref": f"{lid}shape"}}}],
        "children": [
            {"name": "Base", "components": [rect(size=[210, 210]),
                image("#9E9E9EFF", "sprites/ui/JoystickKnob.png", raycast=False)]},
            marks[0], label(str(level), 90, "#FFFFFFFF"), *marks[1:]]}


def level_panel(oid, name, kind, title_format, note, action=None):
    back = [call("mapPanel/UI_MapPanel", "CloseAllPanels"), call("mapPanel/UI_MapPanel", "ToggleMapView", True)]
    children = [
        {"name": "Title", "components": [rect(size=[760, 120], pos=[0, 200]),
            {"type": "Text", "fields": {"_text": "", "_fontSize": 72, "_alignment": 4, "_color": "#4E342EFF",
                                        "_raycastTarget": False}}], "id": f"{oid}title"},
        {"name": "Note", "components": [rect(size=[760, 100], pos=[0, 60]),
            {"type": "Text", "fields": {"_text": note, "_fontSize": 46, "_alignment": 4, "_color": "#6D4C41FF",
                                        "_raycastTarget": False}}]},
        button(f"{oid}back", "Back", "Back", "#8D6E63FF", [260, 96], [-160 if action else 0, -200], back),
    ]
    if action:
        text, method = action
        children.append(button(f"{oid}go", text, text, "#1E88E5FF", [260, 96], [160, -200],
                               [call(f"{oid}/{kind}", method)]))
    return {"id": oid, "name": name, "active": False, "components": [
        rect(**STRETCH),
        {"type": kind, "fields": {"_levelTextFormat": title_format, "_levelText": {"ref": f"{oid}title/Text"},
                                  "_panel": {"ref": oid}}}], "children": children}


def pop(effect, target, **fields):
    return {"type": effect, "_objectsToAnimate": [{"ref": target}], **fields}


def main():
    window = {"id": "mapWindow", "name": "Window", "components": [
        rect(size=[900, 1060]), image("#F4E9D0FF"),
        {"type": "UIFXController", "fields": {"_animateAfterEnable": True, "_effects": [
            pop("UIFX_PopIn", "mapWindow", _effectDuration=0.3, _ease=27)]}},
        {"type": "UIFXController", "fields": {"_animateBeforeDisable": True, "_panel": {"ref": "mapPanel"},
            "_effects": [pop("UIFX_PopOut", "mapWindow", _effectDuration=0.2, _ease=26)]}}],
        "children": [
            {"name": "Title", "components": [rect(size=[800, 110], pos=[0, 440]),
                {"type": "Text", "fields": {"_text": "Level Map", "_fontSize": 80, "_alignment": 4,
                                            "_color": "#4E342EFF", "_raycastTarget": False}}]},
            button("mapClose", "Close", "X", "#C62828FF", [110, 110], [390, 470],
                   [{"target": {"ref": "mapWindow/UIFXController"}, "method": "AnimateBeforeDisable"}], font=56),
            {"id": "mapView", "name": "Map View", "components": [rect(**STRETCH)], "children": [
                {"name": "Path", "components": [rect(size=[30, 640], pos=[0, -30]),
                    image("#D7C49EFF", raycast=False)]},
                *[level_button(*row) for row in LEVELS]]},
            {"id": "panelHolder", "name": "Panel Holder", "active": False, "components": [rect(**STRETCH)],
             "children": [
                level_panel("activePanel", "Active Level Panel", "UI_MapLevelPanel", "Level {0}",
                            "You are playing this level"),
                level_panel("upcomingPanel", "Upcoming Level Panel", "UI_MapLevelPanel", "Level {0}",
                            "Coming soon"),
                level_panel("enterPanel", "Enterable Level Panel", "UI_EnterableMapLevelPanel", "Level {0}",
                            "Ready to play", ("Play", "EnterLevel")),
                level_panel("openPanel", "Openable Level Panel", "UI_OpenableMapLevelPanel", "Level {0}",
                            "Unlocked: open it", ("Open", "OpenLevel"))]}]}
    # A second close controller on the window would be found first by type, so
    # the close button's target is the window's first controller: keep the
    # closing one first.
    window["components"][2], window["components"][3] = window["components"][3], window["components"][2]

    panel = {"id": "mapPanel", "name": "Map Panel", "active": False, "components": [
        rect(**STRETCH), image("#00000099"),
        {"type": "UI_MapPanel", "fields": {
            "_mapLevelButtonHolder": {"ref": "mapView"}, "_mapView": {"ref": "mapView"},
            "_panelHolder": {"ref": "panelHolder"},
            "_activeLevelPanel": {"ref": "activePanel/UI_MapLevelPanel"},
            "_upcomingLevelPanel": {"ref": "upcomingPanel/UI_MapLevelPanel"},
            "_enterableLevelPanel": {"ref": "enterPanel/UI_EnterableMapLevelPanel"},
            "_openableLevelPanel": {"ref": "openPanel/UI_OpenableMapLevelPanel"}}}],
        "children": [window]}

    map_button = {"id": "mapButton", "name": "Map Button", "components": [
        rect(size=[170, 170], pos=[-40, -330], amin=[1, 1], amax=[1, 1], pivot=[1, 1]),
        image("#FFB300FF", "sprites/ui/JoystickKnob.png"),
        {"type": "Button", "fields": {"_onClick": [
            call("mapPanel/UI_MapPanel", "ToggleMapView", True), call("mapPanel", "SetActive", True)]}},
        {"type": "UIFXController", "fields": {"_simultaneous": True, "_animateAfterEnable": True, "_effects": [
            pop("UIFX_Pulse", "mapButton", _effectDuration=0.8, _startingScale=1, _finalScale=1.08)]}}],
        "children": [label("Map", 50, "#4E342EFF")]}

    root = {"id": "levelMapCanvas", "name": "Level Map Canvas", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"_sortingOrder": 20}},
        {"type": "CanvasScaler", "fields": {"_uiScaleMode": 1, "_referenceResolution": [1080, 1920],
                                            "_matchWidthOrHeight": 0.5}}],
        "children": [{"id": "mapSafeArea", "name": "Safe Area", "components": [
            rect(**STRETCH),
            {"type": "UI_SafeAreaController", "fields": {"_canvas": {"ref": "levelMapCanvas/Canvas"},
                                                         "_safeAreaRectTransform": {"ref": "mapSafeArea/RectTransform"}}}],
            "children": [map_button, panel]}]}
    out = pathlib.Path(__file__).resolve().parent.parent / "content/templates/ui/LevelMap.json"
    out.write_text(json.dumps(root, indent=1) + "\n")


if __name__ == "__main__":
    main()
