#!/usr/bin/env python3
"""Draws the icons of the hotel's supply kinds into content/sprites/operations/.

Each is a round light badge with the item on it: a clean towel, a used one,
a food plate and an empty plate. Drawn with the HUD icons' supersampled
renderer, so running it again changes nothing.
Usage: scripts/make-supply-icons.py [output folder]
"""
import importlib.util
import math
import sys
from pathlib import Path

_spec = importlib.util.spec_from_file_location("make_sprites", Path(__file__).with_name("make-sprites.py"))
sprites = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(sprites)

SIZE = 96


def badge(x, y, item):
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.48:
        return None
    if d > 0.44:
        return (0.25, 0.3, 0.38, 1)
    return item(x, y) or (0.96, 0.95, 0.9, 1)


def towel(colour, stripe, stained):
    def shade(x, y):
        if not (0.24 < x < 0.76 and 0.3 < y < 0.7):
            return None
        if stained and math.hypot(x - 0.4, y - 0.45) < 0.07 or stained and math.hypot(x - 0.62, y - 0.58) < 0.05:
            return (0.45, 0.36, 0.25, 1)
        if 0.6 < y < 0.65:
            return stripe
        return colour
    return shade


def plate(food):
    def shade(x, y):
        d = math.hypot((x - 0.5) / 1.0, (y - 0.52) / 0.7)
        if food and math.hypot(x - 0.5, y - 0.45) < 0.14:
            return (0.93, 0.55, 0.18, 1)
        if d < 0.22:
            return (0.86, 0.88, 0.9, 1)
        if d < 0.3:
            return (1.0, 1.0, 1.0, 1)
        if d < 0.32:
            return (0.5, 0.55, 0.6, 1)
        return None
    return shade


ICONS = {
    "towel": towel((0.35, 0.62, 0.95, 1), (1, 1, 1, 1), False),
    "used_towel": towel((0.62, 0.6, 0.52, 1), (0.5, 0.48, 0.42, 1), True),
    "food_plate": plate(True),
    "empty_plate": plate(False),
}


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content/sprites/operations"
    out.mkdir(parents=True, exist_ok=True)
    for name, item in ICONS.items():
        sprites.write_png(out / f"{name}.png", SIZE, sprites.render(SIZE, lambda x, y, item=item: badge(x, y, item)))


if __name__ == "__main__":
    main()
