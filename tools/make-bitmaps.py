#!/usr/bin/env python3
"""Draws the program's bitmap resources and writes them as BMP files, each at the colour depth
its pixels need.

    python3 tools/make-bitmaps.py [output folder]   (default: controls/res)

IDB_LUMVANE  lumvane.bmp     164 x 314  the install wizard's left-side banner
IDB_LOGO     logo.bmp         64 x 64   the product emblem
IDB_MENU_CHECKED      menu_checked.bmp      13 x 13  menu check mark
IDB_MENU_CHECKED_SEL  menu_checked_sel.bmp  13 x 13  the same on a highlighted item

The banner and the emblem stand on (204, 204, 204), the transparent colour the
dialogs draw them with; the check marks stand on white, the transparent colour
of owner-drawn menu items. Shapes are signed distance functions, so edges are
smoothed without supersampling.
"""
import math
import os
import struct
import sys

BACKDROP = (204, 204, 204)
WHITE = (255, 255, 255)


def write_bmp(path, width, height, pixels):
    """pixels[y][x] = (r, g, b), y downward. Written at the depth the picture needs: a palette of
    1, 4 or 8 bits a pixel when it has that few colours (the palette sorted, so the bytes depend
    only on the pixels), else 24-bit BGR. BMP rows go bottom-up, padded to 4 bytes."""
    colours = sorted({colour for row in pixels for colour in row})
    depth = next((d for d in (1, 4, 8) if len(colours) <= 1 << d), 24)
    stride = ((width * depth + 31) // 32) * 4
    index = {colour: i for i, colour in enumerate(colours)}
    body = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        if depth == 24:
            for r, g, b in pixels[y]:
                row += bytes((b, g, r))
        else:
            bits = 0
            for x, colour in enumerate(pixels[y]):
                bits = bits << depth | index[colour]
                if (x + 1) * depth % 8 == 0:
                    row.append(bits)
                    bits = 0
            if width * depth % 8:
                row.append(bits << (8 - width * depth % 8))
        row += bytes(stride - len(row))
        body += row
    palette = b"" if depth == 24 else b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    used = 0 if depth == 24 else len(colours)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, depth, 0, len(body), 2835, 2835, used, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(header + info + palette + body)


# --- geometry -------------------------------------------------------------

def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def coverage(distance):
    """Share of a pixel covered by a shape whose edge is `distance` away (negative inside)."""
    return clamp(0.5 - distance)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def sd_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def sd_segment(x, y, ax, ay, bx, by, r):
    """A capsule: the segment a-b thickened to radius r."""
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    h = clamp((px * dx + py * dy) / (dx * dx + dy * dy))
    return math.hypot(px - dx * h, py - dy * h) - r


def sd_polygon(x, y, points):
    """Distance to a simple polygon, negative inside (even-odd rule)."""
    d = float("inf")
    inside = False
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        d = min(d, sd_segment(x, y, ax, ay, bx, by, 0.0))
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return -d if inside else d


def sd_round_rect(x, y, left, top, right, bottom, radius):
    cx, cy = (left + right) / 2.0, (top + bottom) / 2.0
    hx, hy = (right - left) / 2.0 - radius, (bottom - top) / 2.0 - radius
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def canvas(width, height, colour):
    return [[colour for _ in range(width)] for _ in range(height)]


def paint(pixels, colour, distance_at, opacity=1.0):
    """Lays a shape of one colour over the picture, blending its smoothed edge."""
    for y, row in enumerate(pixels):
        for x in range(len(row)):
            a = coverage(distance_at(x + 0.5, y + 0.5)) * opacity
            if a > 0.0:
                row[x] = mix(row[x], colour, a)


def finish(pixels):
    return [[tuple(int(round(clamp(c, 0, 255))) for c in p) for p in row] for row in pixels]


# --- the banner -----------------------------------------------------------

def weather_vane(ox, oy, s):
    """The distance function of a weather vane whose pivot is at (ox, oy), scale s."""
    arrow_head = [(ox + 30 * s, oy), (ox + 16 * s, oy - 7 * s), (ox + 18 * s, oy), (ox + 16 * s, oy + 7 * s)]
    tail = [(ox - 20 * s, oy - 1.5 * s), (ox - 32 * s, oy - 11 * s), (ox - 27 * s, oy),
            (ox - 32 * s, oy + 11 * s), (ox - 20 * s, oy + 1.5 * s)]

    def distance(x, y):
        d = sd_segment(x, y, ox, oy - 14 * s, ox, oy + 58 * s, 1.6 * s)           # mast
        d = min(d, sd_segment(x, y, ox - 22 * s, oy, ox + 18 * s, oy, 1.3 * s))  # shaft
        d = min(d, sd_polygon(x, y, arrow_head), sd_polygon(x, y, tail))
        d = min(d, sd_circle(x, y, ox, oy - 16 * s, 2.6 * s))                    # finial
        d = min(d, sd_segment(x, y, ox - 14 * s, oy + 30 * s, ox + 14 * s, oy + 30 * s, 1.0 * s))
        d = min(d, sd_segment(x, y, ox, oy + 20 * s, ox, oy + 40 * s, 1.0 * s))
        d = min(d, sd_circle(x, y, ox, oy + 30 * s, 3.2 * s))                    # compass hub
        return d
    return distance


def lumvane():
    w, h = 164, 314
    top, bottom = (18, 38, 84), (40, 146, 152)
    glow_x, glow_y = 82.0, 92.0
    px = canvas(w, h, BACKDROP)

    def banner_colour(x, y):
        t = y / h
        c = mix(top, bottom, t * t * (3 - 2 * t))
        # The light behind the vane: a warm glow that fades with distance.
        g = math.exp(-((x - glow_x) ** 2 + (y - glow_y) ** 2) / (2 * 34.0 ** 2))
        return mix(c, (255, 214, 140), 0.85 * g)

    outline = lambda x, y: sd_round_rect(x, y, 0, 0, w, h, 12)
    for y in range(h):
        for x in range(w):
            a = coverage(outline(x + 0.5, y + 0.5))
            if a > 0.0:
                px[y][x] = mix(BACKDROP, banner_colour(x + 0.5, y + 0.5), a)

    # A few fixed stars in the upper sky, away from the glow.
    for sx, sy, r in [(20, 24, 1.1), (47, 14, 0.8), (131, 20, 1.2), (148, 52, 0.8), (14, 66, 0.9),
                      (118, 44, 0.7), (33, 140, 0.7), (140, 128, 0.9), (70, 30, 0.6)]:
        paint(px, (236, 240, 255), lambda x, y, sx=sx, sy=sy, r=r: sd_circle(x, y, sx, sy, r), 0.9)

    # The sun disc behind the vane and a thin halo ring.
    paint(px, (255, 236, 188), lambda x, y: sd_circle(x, y, glow_x, glow_y, 21))
    paint(px, (255, 236, 188), lambda x, y: abs(sd_circle(x, y, glow_x, glow_y, 29)) - 0.6, 0.5)

    paint(px, (16, 30, 58), weather_vane(glow_x, glow_y, 1.55))

    # Rolling hills in three layers, lighter at the back.
    for base, amp, freq, phase, colour in [(232, 9, 0.045, 0.6, (68, 170, 160)),
                                           (252, 7, 0.060, 2.1, (44, 128, 126)),
                                           (272, 6, 0.050, 4.0, (24, 88, 96))]:
        def hill(x, y, base=base, amp=amp, freq=freq, phase=phase):
            return max(base + amp * math.sin(freq * x + phase) - y, outline(x, y))
        paint(px, colour, hill)

    # A light rule under the picture's sky, the brand's accent.
    paint(px, (255, 214, 140), lambda x, y: sd_segment(x, y, 40, 196, 124, 196, 0.8), 0.8)
    return finish(px)


# --- the emblem -----------------------------------------------------------

def logo():
    n = 64
    px = canvas(n, n, BACKDROP)
    paint(px, (18, 38, 84), lambda x, y: sd_circle(x, y, 32, 32, 30))
    paint(px, (255, 214, 140), lambda x, y: abs(sd_circle(x, y, 32, 32, 26.5)) - 0.9)
    paint(px, (255, 236, 188), lambda x, y: sd_circle(x, y, 32, 24, 9))
    vane = weather_vane(32, 24, 0.62)
    paint(px, (240, 244, 255), lambda x, y: max(vane(x, y), sd_circle(x, y, 32, 32, 24.5)))
    return finish(px)


# --- the menu check marks -------------------------------------------------

CHECK = [(2, 6), (3, 7), (4, 8), (5, 9), (6, 8), (7, 7), (8, 6), (9, 5), (10, 4)]


def check_mark(colour):
    """A crisp three-pixel-thick check mark on white; no smoothing, since the
    white around it is left out when the mark is drawn."""
    px = canvas(13, 13, WHITE)
    for x, y in CHECK:
        for dy in range(3):
            px[y - 1 + dy][x] = colour
    return px


def main(folder):
    os.makedirs(folder, exist_ok=True)
    pictures = [("lumvane.bmp", lumvane()), ("logo.bmp", logo()),
                ("menu_checked.bmp", check_mark((0, 0, 0))),
                ("menu_checked_sel.bmp", check_mark((250, 250, 250)))]
    for name, pixels in pictures:
        write_bmp(os.path.join(folder, name), len(pixels[0]), len(pixels), pixels)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "controls", "res"))
