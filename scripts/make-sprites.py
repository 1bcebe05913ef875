#!/usr/bin/env python3
"""Draws the HUD's resource icons and its rounded panel into content/sprites/.

RGBA PNGs drawn with 4x4 supersampling, so edges are smooth at any scale the
canvas picks. Deterministic: running it again changes nothing.
Usage: scripts/make-sprites.py [output folder]
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SS = 4  # samples per pixel side


def write_png(path, size, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * size * 4:(y + 1) * size * 4]) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(png)


def render(size, shade):
    """shade(x, y) in [0, 1] coordinates (y down) gives (r, g, b, a) floats or None."""
    out = []
    for py in range(size):
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    c = shade((px + (sx + 0.5) / SS) / size, (py + (sy + 0.5) / SS) / size)
                    if c:
                        a = c[3]
                        acc[0] += c[0] * a
                        acc[1] += c[1] * a
                        acc[2] += c[2] * a
                        acc[3] += a
            n = SS * SS
            a = acc[3] / n
            if a > 0:
                out += [round(acc[i] / acc[3] * 255) for i in range(3)] + [round(a * 255)]
            else:
                out += [0, 0, 0, 0]
    return out


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def coin(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.46:
        return None
    if d > 0.40:
        return (0.72, 0.45, 0.05, 1)  # rim
    if d > 0.31:
        return (0.98, 0.76, 0.16, 1)
    # raised face, lit from the top left
    t = max(0.0, min(1.0, (x + y) - 0.5))
    face = mix((1.0, 0.90, 0.42), (0.93, 0.66, 0.10), t)
    # a star-like mark in the middle
    ang = math.atan2(y - 0.5, x - 0.5)
    r = 0.13 + 0.06 * math.cos(5 * ang)
    if d < r:
        return (0.80, 0.52, 0.06, 1)
    return face + (1,)


def wood(x, y):
    # a log lying across, its cut end on the right
    body = (0.08 <= x <= 0.72) and abs(y - 0.5) <= 0.26
    end_d = math.hypot((x - 0.72) / 0.20, (y - 0.5) / 0.26)
    left_d = math.hypot((x - 0.08) / 0.20, (y - 0.5) / 0.26)
    if end_d <= 1:
        if end_d > 0.86:
            return (0.45, 0.26, 0.10, 1)
        ring = math.sin(end_d * 18) > 0.2
        return (0.86, 0.66, 0.38, 1) if ring else (0.95, 0.78, 0.50, 1)
    if body or left_d <= 1:
        stripe = math.sin(y * 55) > 0.6
        shade = 0.5 + 0.5 * math.cos((y - 0.42) * 5)
        base = mix((0.40, 0.22, 0.08), (0.66, 0.40, 0.18), shade)
        return (base[0] * 0.85, base[1] * 0.85, base[2] * 0.85, 1) if stripe else base + (1,)
    return None


def gem(x, y):
    # a cut gem: a flat top, crown facets, a pointed bottom
    top, girdle, bottom = 0.16, 0.40, 0.88
    if y < top or y > bottom:
        return None
    if y <= girdle:
        half = 0.24 + (0.40 - 0.24) * (y - top) / (girdle - top)
    else:
        half = 0.40 * (bottom - y) / (bottom - girdle)
    dx = x - 0.5
    if abs(dx) > half:
        return None
    light, mid, dark = (0.62, 0.93, 1.0), (0.18, 0.62, 0.98), (0.08, 0.32, 0.78)
    if y <= girdle:
        if abs(dx) < 0.12 + 0.06 * (y - top) / (girdle - top):
            return light + (1,)
        return (mid if dx < 0 else dark) + (1,)
    return (mid if dx < -0.4 * (y - girdle) else (light if dx < 0.05 else dark)) + (1,)


def panel(x, y):
    # a white rounded square to tint and nine-slice
    r = 0.375
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    if math.hypot(x - cx, y - cy) > r:
        return None
    return (1, 1, 1, 1)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content" / "sprites"
    out.mkdir(parents=True, exist_ok=True)
    for name, shade, size in (("coin", coin, 96), ("wood", wood, 96), ("gem", gem, 96), ("ui/Panel", panel, 64)):
        path = out / f"{name}.png"
        path.parent.mkdir(parents=True, exist_ok=True)
        write_png(path, size, render(size, shade))
        print(path)


if __name__ == "__main__":
    main()
