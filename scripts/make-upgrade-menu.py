#!/usr/bin/env python3
"""Writes content/templates/ui/UpgradeMenu.json (the HUD's upgrades button and
the sliding upgrade panel with one tab per group) and UpgradeRow.json (the
row the menu repeats per upgrade). Edit GROUPS (tab label, group asset) and
run again."""
import json
import pathlib

from ui_template import STRETCH, call, rect

GROUPS = [("Player", "assets/world/upgrades/PlayerUpgrades.json"),
          ("Chopping", "assets/world/upgrades/ChoppingUpgrades.json")]
PANEL_SPRITE = {"sprite": "sprites/ui/Panel.png", "border": [24, 24, 24, 24]}
ROOT = pathlib.Path(__file__).resolve().parent.parent / "content" / "templates" / "ui"


def image(color, sprite=PANEL_SPRITE, raycast=True):
    fields = {"_color": color}
    if sprite: fields["_sprite"] = sprite
    if sprite == PANEL_SPRITE: fields["_type"] = 1
    if not raycast: fields["_raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def text(oid, value, size, pos=None, box=None, color="#FFFFFFFF", align=4, bold=False, **r):
    fields = {"_text": value, "_fontSize": size, "_alignment": align, "_color": color, "_raycastTarget": False,
              "_richText": True}
    if bold: fields["_fontStyle"] = 1
    layout = rect(size=box, pos=pos, **r) if box else rect(**STRETCH)
    return {"id": oid, "name": oid, "components": [layout, {"type": "Text", "fields": fields}]}


def button(oid, label, color, size, pos, calls, font=40, extra=None, **r):
    return {"id": oid, "name": oid, "components": [rect(size=size, pos=pos, **r), image(color),
            {"type": "Button", "fields": {"_onClick": calls}}] + (extra or []),
            "children": [text(oid + "Label", label, font, bold=True)]}


def row():
    return {"id": "upgradeRow", "name": "Upgrade Row", "components": [
        rect(size=[880, 200]), image("#24384DF0"),
        {"type": "UI_StatUpgradeItem", "fields": {
            "_playableId": "hit",
            "_iconImage": {"ref": "rowIcon/Image"},
            "_upgradeLabelText": {"ref": "rowLabel/Text"},
            "_upgradeInfoText": {"ref": "rowInfo/Text"},
            "_levelCountText": {"ref": "rowLevel/Text"},
            "_resourceIconImage": {"ref": "rowCoin/Image"},
            "_resourceCostText": {"ref": "rowCost/Text"},
            "_upgradeButton": {"ref": "rowBuy/Button"},
            "_rvButton": {"ref": "rowAd/UI_RewardedAdButton"},
            "_priceTextColorDisabled": "#FF6B6BFF"}}],
        "children": [
            {"id": "rowIcon", "name": "Icon", "components": [rect(size=[140, 140], pos=[90, 0], amin=[0, 0.5], amax=[0, 0.5]),
                                                          image("#FFFFFFFF", sprite=None, raycast=False)]},
            text("rowLabel", "", 44, pos=[180, 45], box=[330, 60], amin=[0, 0.5], amax=[0, 0.5], pivot=[0, 0.5],
                 align=3, bold=True),
            text("rowInfo", "", 36, pos=[180, -10], box=[330, 50], amin=[0, 0.5], amax=[0, 0.5], pivot=[0, 0.5],
                 align=3, color="#CFE8FFFF"),
            text("rowLevel", "", 30, pos=[180, -60], box=[330, 44], amin=[0, 0.5], amax=[0, 0.5], pivot=[0, 0.5],
                 align=3, color="#9FB7CCFF"),
            {"id": "rowCoin", "name": "Coin", "components": [rect(size=[56, 56], pos=[-330, 50], amin=[1, 0.5], amax=[1, 0.5]),
                                                          image("#FFFFFFFF", sprite="sprites/coin.png", raycast=False)]},
            text("rowCost", "", 40, pos=[-240, 50], box=[130, 60], amin=[1, 0.5], amax=[1, 0.5], align=3,
                 color="#FFE082FF", bold=True),
            button("rowBuy", "Upgrade", "#2E7D32FF", [250, 84], [-155, -40], [call("upgradeRow/UI_StatUpgradeItem", "Upgrade")],
                   amin=[1, 0.5], amax=[1, 0.5]),
            # A free level for a watched ad, then a two-minute wait that outlives restarts.
            button("rowAd", "Free (Ad)", "#7B1FA2FF", [150, 84], [-345, -40], [], font=30,
                   amin=[1, 0.5], amax=[1, 0.5], extra=[{"type": "UI_RewardedAdButton", "fields": {
                       "_button": {"ref": "rowAd/Button"}, "_hasCooldown": True, "_intervalDuration": 120,
                       "_canSaveInterval": True,
                       "OnAdSuccess": [call("upgradeRow/UI_StatUpgradeItem", "UpgradeFree")]}}]),
        ]}


def page(index):
    return {"id": f"upgradePage{index}", "name": f"Page {index + 1}", "components": [
        rect(**STRETCH), {"type": "UI_TabView", "fields": {"Content": {"ref": f"upgradePageContent{index}/RectTransform"}}}],
        "children": [{"id": f"upgradePageContent{index}", "name": "Content", "components": [
            rect(**STRETCH), {"type": "VerticalLayoutGroup", "fields": {
                "_spacing": 16, "_childAlignment": 1, "_childControlWidth": False, "_childControlHeight": False,
                "_childForceExpandWidth": False, "_childForceExpandHeight": False}}]}]}


def tab(index, label):
    oid = f"upgradeTab{index}"
    return {"id": oid, "name": f"Tab {label}", "components": [
        rect(size=[300, 96]), image("#3A5873FF"),
        {"type": "Button", "fields": {"_onClick": [call(f"{oid}/UI_TabButton", "OnClick")]}},
        {"type": "UI_TabButton", "fields": {"_tabImage": {"ref": f"{oid}/Image"}, "_unselected": "#3A5873FF",
                                            "_selectedColor": "#F9A825FF"}}],
        "children": [text(oid + "Label", label, 42, bold=True)]}


def menu():
    window = {"id": "upgradeWindow", "name": "Window", "components": [
        rect(size=[960, 1240], pos=[0, -1700]), image("#152433F8"),
        {"type": "UI_StatUpgradeMenu", "fields": {
            "_hasTabs": True, "_tabsParent": {"ref": "upgradePages"},
            "_upgradeSystems": [{"asset": asset} for _, asset in GROUPS],
            "_item": {"template": "templates/ui/UpgradeRow.json"}}},
        {"type": "UI_TabController", "fields": {"_tabsParent": {"ref": "upgradeTabs"}, "_viewsParent": {"ref": "upgradePages"}}}],
        "children": [
            text("upgradeTitle", "Upgrades", 64, pos=[0, 560], box=[700, 90], bold=True),
            button("upgradeClose", "X", "#C62828FF", [96, 96], [-30, -30],
                   [call("upgradePanel/UI_UpgradeMenuOpenCloseAnimation", "Hide")], font=48,
                   amin=[1, 1], amax=[1, 1], pivot=[1, 1]),
            {"id": "upgradeTabs", "name": "Tabs", "components": [
                rect(size=[900, 100], pos=[0, 440]),
                {"type": "HorizontalLayoutGroup", "fields": {"_spacing": 20, "_childAlignment": 4,
                    "_childControlWidth": False, "_childControlHeight": False,
                    "_childForceExpandWidth": False, "_childForceExpandHeight": False}}],
             "children": [tab(i, label) for i, (label, _) in enumerate(GROUPS)]},
            {"id": "upgradePages", "name": "Pages", "components": [rect(size=[900, 900], pos=[0, -70])],
             "children": [page(i) for i in range(len(GROUPS))]},
        ]}
    panel = {"id": "upgradePanel", "name": "Upgrade Panel", "active": False, "components": [
        rect(**STRETCH), image("#00000080", sprite=None),
        {"type": "UI_UpgradeMenuOpenCloseAnimation", "fields": {
            "_animatedRectTransform": {"ref": "upgradeWindow/RectTransform"},
            "_startPosition": [0, -1700], "_endPosition": [0, -40],
            "_appearEase": 27, "_appearDuration": 0.35, "_disappearEase": 26, "_disappearDuration": 0.25}}],
        "children": [window]}
    open_button = button("upgradesButton", "Upgrades", "#2E4A66F0", [216, 120], [-24, -520],
                         [call("upgradePanel/UI_UpgradeMenuOpenCloseAnimation", "Show")], font=40,
                         amin=[1, 1], amax=[1, 1], pivot=[1, 1])
    return {"id": "upgradeMenuCanvas", "name": "Upgrade Menu Canvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "fields": {"_sortingOrder": 15}},
        {"type": "CanvasScaler", "fields": {"_uiScaleMode": 1, "_referenceResolution": [1080, 1920],
                                            "_matchWidthOrHeight": 0.5}}],
        "children": [{"id": "upgradeSafeArea", "name": "Safe Area", "components": [
            rect(**STRETCH),
            {"type": "UI_SafeAreaController", "fields": {"_canvas": {"ref": "upgradeMenuCanvas/Canvas"},
                                                         "_safeAreaRectTransform": {"ref": "upgradeSafeArea/RectTransform"}}}],
            "children": [open_button, panel]}]}


for name, tree in (("UpgradeMenu.json", menu()), ("UpgradeRow.json", row())):
    (ROOT / name).write_text(json.dumps(tree, indent=1) + "\n")
