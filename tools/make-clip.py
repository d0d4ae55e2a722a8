#!/usr/bin/env python3
"""Draws the program's animation clip and writes it as an RLE8 AVI file.

    python3 tools/make-clip.py [output file]   (default: controls/res/copy_file.avi)

IDA_COPY_FILE  copy_file.avi  160 x 60, 12 frames at 12 frames per second:
a sheet of paper lifts out of the open folder on the left, flies over in an
arc and drops into the folder on the right.

The animation control plays clips without sound whose frames are
uncompressed or RLE8 device-independent bitmaps; every frame here is a key
frame of its own, so the clip can be played or sought from any frame. The
backdrop is palette entry 0, (192, 192, 192): the control's transparent mode
takes the colour of the first pixel as the one to leave out.
"""
import os
import struct
import sys

WIDTH = 160
HEIGHT = 60
FRAMES = 12
FRAMES_PER_SECOND = 12

# Palette entries.
BACKDROP, BLACK, WHITE, FOLDER, FOLDER_DARK, FOLDER_LIGHT, INK = range(7)
PALETTE = [
    (192, 192, 192),
    (0, 0, 0),
    (255, 255, 255),
    (240, 200, 40),
    (150, 100, 10),
    (255, 232, 130),
    (96, 96, 160),
]

# The two folders: left edge, top of the body, width, height.
FOLDER_Y = 30
FOLDER_W = 36
FOLDER_H = 24
LEFT_FOLDER_X = 6
RIGHT_FOLDER_X = WIDTH - 6 - FOLDER_W
SHEET_W = 14
SHEET_H = 18


class Canvas:
    def __init__(self):
        self.rows = [[BACKDROP] * WIDTH for _ in range(HEIGHT)]

    def put(self, x, y, colour):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.rows[y][x] = colour

    def fill(self, x0, y0, x1, y1, colour):
        """Fills the rectangle from (x0, y0) to (x1, y1), both included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)


def draw_folder_back(canvas, x):
    """The back of a folder with its tab, drawn behind the sheet."""
    canvas.fill(x, FOLDER_Y - 4, x + 13, FOLDER_Y, FOLDER_DARK)
    canvas.fill(x + 1, FOLDER_Y - 3, x + 12, FOLDER_Y, FOLDER)
    canvas.fill(x, FOLDER_Y, x + FOLDER_W - 1, FOLDER_Y + FOLDER_H - 1, FOLDER_DARK)
    canvas.fill(x + 1, FOLDER_Y + 1, x + FOLDER_W - 2, FOLDER_Y + FOLDER_H - 2, FOLDER)


def draw_folder_front(canvas, x):
    """The front flap of an open folder, drawn over the lower part of a sheet inside it."""
    top = FOLDER_Y + 8
    canvas.fill(x, top, x + FOLDER_W - 1, FOLDER_Y + FOLDER_H - 1, FOLDER_DARK)
    canvas.fill(x + 1, top + 1, x + FOLDER_W - 2, FOLDER_Y + FOLDER_H - 2, FOLDER_LIGHT)
    canvas.fill(x + 1, top + 1, x + FOLDER_W - 2, top + 1, WHITE)


def draw_sheet(canvas, x, y):
    """A sheet of paper with a folded corner and lines of writing; (x, y) is its top-left corner."""
    fold = 4
    for dy in range(SHEET_H):
        for dx in range(SHEET_W):
            into_fold = dx - (SHEET_W - 1 - fold) - dy
            if into_fold > 0:
                continue
            edge = dx == 0 or dy == 0 or dx == SHEET_W - 1 or dy == SHEET_H - 1 or into_fold == 0
            canvas.put(x + dx, y + dy, BLACK if edge else WHITE)
    for line in range(4):
        ly = y + 5 + line * 3
        canvas.fill(x + 3, ly, x + SHEET_W - (7 if line == 0 else 4), ly, INK)


def sheet_position(frame):
    """The sheet's top-left corner in a frame: out of the left folder, over an arc, into the right one."""
    t = frame / (FRAMES - 1)
    start_x = LEFT_FOLDER_X + (FOLDER_W - SHEET_W) // 2
    end_x = RIGHT_FOLDER_X + (FOLDER_W - SHEET_W) // 2
    low_y = FOLDER_Y - 4
    high_y = 2
    x = start_x + (end_x - start_x) * t
    # A parabola through low_y at both ends and high_y in the middle.
    y = low_y - (low_y - high_y) * 4 * t * (1 - t)
    return int(round(x)), int(round(y))


def draw_frame(frame):
    canvas = Canvas()
    draw_folder_back(canvas, LEFT_FOLDER_X)
    draw_folder_back(canvas, RIGHT_FOLDER_X)
    x, y = sheet_position(frame)
    draw_sheet(canvas, x, y)
    draw_folder_front(canvas, LEFT_FOLDER_X)
    draw_folder_front(canvas, RIGHT_FOLDER_X)
    return canvas.rows


def rle8(rows):
    """Encodes rows (top-down) as RLE8 runs, bottom-up as DIB rows go, with end-of-line and end-of-bitmap marks."""
    out = bytearray()
    for row in reversed(rows):
        x = 0
        while x < len(row):
            run = 1
            while x + run < len(row) and run < 255 and row[x + run] == row[x]:
                run += 1
            out += bytes((run, row[x]))
            x += run
        out += b"\x00\x00"
    out[-2:] = b"\x00\x01"
    return bytes(out)


def chunk(fourcc, data):
    pad = b"\x00" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def riff_list(kind, fourcc, data):
    return kind + struct.pack("<I", len(data) + 4) + fourcc + data


def write_avi(path, frames):
    max_frame = max(len(f) for f in frames)
    micro_per_frame = 1000000 // FRAMES_PER_SECOND

    avih = struct.pack(
        "<10I4I",
        micro_per_frame,              # microseconds per frame
        max_frame * FRAMES_PER_SECOND,  # maximum bytes per second
        0,                            # padding granularity
        0x10,                         # AVIF_HASINDEX
        len(frames),                  # total frames
        0,                            # initial frames
        1,                            # streams
        max_frame,                    # suggested buffer size
        WIDTH,
        HEIGHT,
        0, 0, 0, 0)
    strh = struct.pack(
        "<4s4sIHHIIIIIIIi4h",
        b"vids",
        b"RLE ",
        0,                 # flags
        0,                 # priority
        0,                 # language
        0,                 # initial frames
        1,                 # scale
        FRAMES_PER_SECOND,  # rate: frames per second = rate / scale
        0,                 # start
        len(frames),       # length in frames
        max_frame,         # suggested buffer size
        -1 & 0xFFFFFFFF,   # quality: default
        0,                 # sample size: varies
        0, 0, WIDTH, HEIGHT)
    bitmap_info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 1, max_frame, 0, 0,
                              len(PALETTE), len(PALETTE))
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    strl = riff_list(b"LIST", b"strl", chunk(b"strh", strh) + chunk(b"strf", bitmap_info + palette))
    hdrl = riff_list(b"LIST", b"hdrl", chunk(b"avih", avih) + strl)

    movi_data = b""
    index = b""
    for data in frames:
        # Index offsets count from the "movi" type word.
        index += struct.pack("<4sIII", b"00dc", 0x10, 4 + len(movi_data), len(data))  # AVIIF_KEYFRAME
        movi_data += chunk(b"00dc", data)
    movi = riff_list(b"LIST", b"movi", movi_data)

    body = hdrl + movi + chunk(b"idx1", index)
    with open(path, "wb") as f:
        f.write(riff_list(b"RIFF", b"AVI ", body))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "controls", "res", "copy_file.avi")
    write_avi(path, [rle8(draw_frame(i)) for i in range(FRAMES)])


if __name__ == "__main__":
    main()
