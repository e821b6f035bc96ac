#!/usr/bin/env python3
"""Writes the UI's small sprite PNGs and atlas.json beside this script.

Shapes are drawn with 4x4 supersampling so edges are smooth. Run it again after
changing a shape: python3 assets/sprites/make_sprites.py
"""
import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4


def write_png(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) with x, y in pixel centres, y from the top."""
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            row.extend(pixel(x, y))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)


def coverage(inside, x, y):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            if inside(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES):
                hits += 1
    return hits / (SAMPLES * SAMPLES)


def shape(inside, color=(255, 255, 255)):
    return lambda x, y: (*color, round(255 * coverage(inside, x, y)))


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def rounded_rect(w, h, radius):
    def inside(x, y):
        dx = max(radius - x, 0, x - (w - radius))
        dy = max(radius - y, 0, y - (h - radius))
        return dx * dx + dy * dy <= radius * radius
    return inside


def heart(ox, size, left_only=False):
    def inside(x, y):
        u = (x - ox) / size * 2.6 - 1.3       # -1.3 .. 1.3
        v = 1.25 - y / size * 2.6             # up is positive
        if left_only and u > 0:
            return False
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    return inside


def heart_outline(ox, size, scale=0.68):
    """The heart's rim: the slot of a lost life."""
    def inside(x, y):
        u = (x - ox) / size * 2.6 - 1.3
        v = 1.25 - y / size * 2.6

        def within(a, b):
            return (a * a + b * b - 1) ** 3 - a * a * b ** 3 <= 0
        return within(u, v) and not within(u / scale, (v + 0.05) / scale)
    return inside


def half_heart(ox, size):
    """One life left: the left half filled inside the rim of a whole heart."""
    left, rim = heart(ox, size, left_only=True), heart_outline(ox, size)
    return lambda x, y: left(x, y) or rim(x, y)


def star(ox, size):
    cx, cy = ox + size / 2, size / 2 + 1
    outer, inner = size * 0.48, size * 0.2
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))

    def inside(x, y):
        hit = False
        for i in range(10):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % 10]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    return inside


def capsule(x0, y0, x1, y1, r):
    """A segment from (x0, y0) to (x1, y1) thickened by r, round at both ends."""
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= r * r
    return inside


def finger_hand(grow):
    """A hand pointing up with its index finger; its tip touches (48, 6). `grow` widens
    every part by that many pixels, which makes the dark rim around the white hand."""
    parts = [
        capsule(48, 20, 48, 70, 12 + grow),       # index finger
        capsule(31, 62, 31, 84, 10 + grow),       # folded middle finger
        capsule(65, 66, 65, 86, 10 + grow),       # folded ring finger
        capsule(20, 86, 28, 104, 10 + grow),      # thumb
        capsule(48, 96, 48, 106, 26 + grow),      # palm
    ]
    return lambda x, y: any(p(x, y) for p in parts)


def finger_pixel(x, y):
    """White hand on a dark rim, so it reads on grass and on sand alike."""
    rim, hand = coverage(finger_hand(5), x, y), coverage(finger_hand(0), x, y)
    if rim == 0:
        return (0, 0, 0, 0)
    shade = round(40 + 215 * hand / rim)
    return (shade, shade, shade, round(255 * rim))


def edge_glow_pixel(size, band):
    """White that thickens toward every edge and is clear inside: drawn sliced over the
    whole screen, it lights the screen's rim whatever its shape."""
    def pixel(x, y):
        edge = min(x + 0.5, y + 0.5, size - x - 0.5, size - y - 0.5)
        strength = max(0.0, 1.0 - edge / band)
        return (255, 255, 255, round(255 * strength * strength))
    return pixel


def main():
    write_png("white.png", 4, 4, lambda x, y: (255, 255, 255, 255))
    write_png("circle.png", 64, 64, shape(disc(32, 32, 31)))
    write_png("ring.png", 128, 128, shape(ring(64, 64, 63, 55)))
    write_png("button.png", 32, 32, shape(rounded_rect(32, 32, 12)))
    write_png("finger.png", 96, 128, finger_pixel)
    glow, band = 128, 60
    write_png("edge_glow.png", glow, glow, edge_glow_pixel(glow, band))
    icon = 32
    sheet = [
        heart(0, icon),
        half_heart(icon, icon),
        star(2 * icon, icon),
        heart_outline(3 * icon, icon),
    ]
    write_png("icons.png", 4 * icon, icon, lambda x, y: (255, 255, 255, round(255 * max(coverage(s, x, y) for s in sheet))))

    atlas = {"sprites": {
        "white": {"file": "white.png"},
        "circle": {"file": "circle.png"},
        "ring": {"file": "ring.png"},
        "button": {"file": "button.png", "border": [12, 12, 12, 12]},
        "finger": {"file": "finger.png"},
        "edge_glow": {"file": "edge_glow.png", "border": [band, band, band, band]},
        "heart": {"file": "icons.png", "rect": [0, 0, icon, icon]},
        "heart_half": {"file": "icons.png", "rect": [icon, 0, icon, icon]},
        "star": {"file": "icons.png", "rect": [2 * icon, 0, icon, icon]},
        "heart_empty": {"file": "icons.png", "rect": [3 * icon, 0, icon, icon]},
    }}
    with open(os.path.join(HERE, "atlas.json"), "w") as f:
        json.dump(atlas, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
