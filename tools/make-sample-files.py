#!/usr/bin/env python3
"""Draws and synthesises the files of samples/controls.wiz and writes them
into its picture folder.

    python3 tools/make-sample-files.py [output folder]   (default: samples/pict)

next.bmp, hide.bmp, show.bmp, info.bmp, hello.bmp  16 x 16  owner-drawn menu entries
target.cur   32 x 32  monochrome cursor, hot spot in the middle
chime.wav    0.3 s    8-bit mono PCM at 11025 Hz, two decaying tones

The menu pictures stand on white, the colour owner-drawn entries leave out.
They are drawn with the shapes of make-bitmaps.py, whose smoothed edges
blend into that white.
"""
import importlib.util
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_bitmaps", os.path.join(HERE, "make-bitmaps.py"))
bitmaps = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(bitmaps)

WHITE = bitmaps.WHITE
paint, canvas, finish = bitmaps.paint, bitmaps.canvas, bitmaps.finish
sd_circle, sd_segment, sd_polygon, sd_round_rect = (bitmaps.sd_circle, bitmaps.sd_segment,
                                                    bitmaps.sd_polygon, bitmaps.sd_round_rect)

BLUE = (30, 90, 170)
GREEN = (40, 150, 80)
AMBER = (230, 150, 30)
RED = (190, 40, 40)
INK = (30, 30, 40)


# --- menu pictures ----------------------------------------------------------

def next_arrow():
    px = canvas(16, 16, WHITE)
    paint(px, GREEN, lambda x, y: sd_polygon(x, y, [(2, 6), (8, 6), (8, 2), (14, 8), (8, 14), (8, 10), (2, 10)]))
    return finish(px)


def eye(closed):
    px = canvas(16, 16, WHITE)
    lid = lambda x, y: max(sd_circle(x, y, 8, 13, 8.5), sd_circle(x, y, 8, 3, 8.5))
    if closed:
        paint(px, INK, lambda x, y: sd_segment(x, y, 1.5, 8, 14.5, 8, 1.0))
        paint(px, RED, lambda x, y: sd_segment(x, y, 3, 13, 13, 3, 1.1))
    else:
        paint(px, INK, lambda x, y: abs(lid(x, y)) - 0.7)
        paint(px, BLUE, lambda x, y: sd_circle(x, y, 8, 8, 2.6))
    return finish(px)


def info():
    px = canvas(16, 16, WHITE)
    paint(px, BLUE, lambda x, y: sd_circle(x, y, 8, 8, 7))
    paint(px, WHITE, lambda x, y: sd_circle(x, y, 8, 4.6, 1.2))
    paint(px, WHITE, lambda x, y: sd_segment(x, y, 8, 7.4, 8, 11.8, 1.1))
    return finish(px)


def hello():
    px = canvas(16, 16, WHITE)
    paint(px, AMBER, lambda x, y: sd_round_rect(x, y, 1, 2, 15, 11, 3))
    paint(px, AMBER, lambda x, y: sd_polygon(x, y, [(4, 10), (8, 10), (4, 14.5)]))
    for cx in (5, 8, 11):
        paint(px, WHITE, lambda x, y, cx=cx: sd_circle(x, y, cx, 6.5, 1.1))
    return finish(px)


# --- the cursor -------------------------------------------------------------

def target_cursor():
    """A cross-hair: black strokes with a white rim, so that it shows on any
    background. Returns the XOR and AND masks as rows of 32 bits, top down."""
    size, c = 32, 15.5

    def stroke(x, y):
        d = abs(sd_circle(x, y, c, c, 9)) - 1.0
        d = min(d, max(sd_segment(x, y, c, 1, c, 30, 1.0), -(abs(y - c) - 4)))
        d = min(d, max(sd_segment(x, y, 1, c, 30, c, 1.0), -(abs(x - c) - 4)))
        return d

    xor_rows, and_rows = [], []
    for row in range(size):
        xor_bits = and_bits = 0
        for col in range(size):
            d = stroke(col + 0.5, row + 0.5)
            bit = 1 << (31 - col)
            if d <= 0:          # black: AND 0, XOR 0
                pass
            elif d <= 1.5:      # white rim: AND 0, XOR 1
                xor_bits |= bit
            else:               # transparent: AND 1, XOR 0
                and_bits |= bit
        xor_rows.append(xor_bits)
        and_rows.append(and_bits)
    return xor_rows, and_rows


def write_cursor(path, hot_x, hot_y):
    xor_rows, and_rows = target_cursor()
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    masks = b"".join(struct.pack(">I", r) for r in reversed(xor_rows))
    masks += b"".join(struct.pack(">I", r) for r in reversed(and_rows))
    image = header + palette + masks
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 2, 0, hot_x, hot_y, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


# --- the sound --------------------------------------------------------------

def write_chime(path, rate=11025, seconds=0.3):
    """Two sine tones a fifth apart, the second entering late, both fading."""
    frames = int(rate * seconds)
    samples = bytearray()
    for i in range(frames):
        t = i / rate
        v = 0.55 * math.sin(2 * math.pi * 880 * t) * math.exp(-t * 9)
        if t > 0.08:
            v += 0.45 * math.sin(2 * math.pi * 1320 * (t - 0.08)) * math.exp(-(t - 0.08) * 11)
        samples.append(int(round(128 + 120 * max(-1.0, min(1.0, v)))))
    fmt = struct.pack("<4sIHHIIHH", b"fmt ", 16, 1, 1, rate, rate, 1, 8)
    data = struct.pack("<4sI", b"data", len(samples)) + bytes(samples)
    riff = struct.pack("<4sI4s", b"RIFF", 4 + len(fmt) + len(data), b"WAVE")
    with open(path, "wb") as f:
        f.write(riff + fmt + data)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, pixels in [("next.bmp", next_arrow()), ("hide.bmp", eye(True)), ("show.bmp", eye(False)),
                         ("info.bmp", info()), ("hello.bmp", hello())]:
        bitmaps.write_bmp(os.path.join(folder, name), len(pixels[0]), len(pixels), pixels)
    write_cursor(os.path.join(folder, "target.cur"), 15, 15)
    write_chime(os.path.join(folder, "chime.wav"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "samples", "pict"))
