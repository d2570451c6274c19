#!/usr/bin/env python3
"""Writes the sample promo feed and its two pictures under content/promo.

The feed promotes the maker's truck game: an icon for the driving levels and a landscape
picture for the menu's promo panel. Pictures are drawn here, pixel by pixel, and written as
PNG with zlib, so the content needs nothing but Python.
"""
import math
import os
import struct
import zlib

OUT = os.path.join("content", "promo")
TRUCK_URL = "https://example.com/truck"

FEED = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The promo feed: the first promotion of each group is shown. Pictures are relative to
     this document's address; store addresses must be http or https. -->
<promofeed>
  <iconpromo>
    <promo title="Truck Transport" image="icon.png" link="{link}"/>
  </iconpromo>
  <landscapepromo>
    <promo title="TRUCK TRANSPORT 3D" image="landscape.png" link="{link}"/>
  </landscapepromo>
</promofeed>
"""


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


def truck(x, y, left, base, scale):
    """The truck's colour at (x, y), or None: cab, trailer and three wheels standing on `base`."""
    u, v = (x - left) / scale, (base - y) / scale
    for cx in (1.2, 4.6, 6.0):
        if math.hypot(u - cx, v - 0.55) < 0.55:
            return (30, 30, 34, 255) if math.hypot(u - cx, v - 0.55) > 0.22 else (190, 190, 200, 255)
    if 0.2 <= u <= 2.2 and 0.5 <= v <= 2.4:
        if 1.2 <= u <= 2.0 and 1.5 <= v <= 2.2:
            return (160, 215, 245, 255)  # windscreen
        return (232, 85, 58, 255)
    if 2.3 <= u <= 6.8 and 0.5 <= v <= 3.0:
        return (245, 245, 240, 255) if v > 0.7 else (120, 120, 130, 255)
    return None


def icon(x, y):
    size = 256
    corner = 48
    dx = max(corner - x, x - (size - 1 - corner), 0)
    dy = max(corner - y, y - (size - 1 - corner), 0)
    if math.hypot(dx, dy) > corner:
        return (0, 0, 0, 0)
    background = mix((254, 202, 87, 255), (243, 156, 18, 255), y / size)
    return truck(x, y, 26, 190, 28) or background


def landscape(x, y):
    width, height = 800, 360
    if y < 230:
        colour = mix((90, 170, 235, 255), (200, 230, 250, 255), y / 230)
        hill = 200 - 30 * math.sin(x / 90.0) - 15 * math.sin(x / 37.0)
        if y > hill:
            colour = (70, 140, 80, 255)
    else:
        colour = (60, 62, 68, 255)
        if 285 <= y <= 291 and (x // 40) % 2 == 0:
            colour = (250, 250, 250, 255)
    return truck(x, y, 420, 262, 42) or colour


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "feed.xml"), "w") as out:
        out.write(FEED.format(link=TRUCK_URL))
    with open(os.path.join(OUT, "icon.png"), "wb") as out:
        out.write(png(256, 256, icon))
    with open(os.path.join(OUT, "landscape.png"), "wb") as out:
        out.write(png(800, 360, landscape))


if __name__ == "__main__":
    main()
