#!/usr/bin/env python3
"""Draws the setup program's icon (a box with a downward arrow) and writes it
as a Windows .ico with 16x16 and 32x32 images in 32-bit colour."""
import struct
import sys


def pixel(x, y, n):
    """Colour (b, g, r, a) of the pixel at x, y (y downward) of an n x n image."""
    s = n / 32.0
    # Arrow: shaft and head, blue.
    cx = n / 2.0
    if abs(x + 0.5 - cx) <= 2.5 * s and 2 * s <= y < 12 * s:
        return (0xD0, 0x70, 0x20, 0xFF)
    if 12 * s <= y < 18 * s and abs(x + 0.5 - cx) <= (18 * s - y) * 1.2:
        return (0xD0, 0x70, 0x20, 0xFF)
    # Box: a brown carton with a darker outline.
    if 16 * s <= y < 30 * s and 4 * s <= x < 28 * s:
        edge = y < 17 * s or y >= 29 * s or x < 5 * s or x >= 27 * s
        if edge:
            return (0x20, 0x40, 0x70, 0xFF)
        if abs(y - 20 * s) < 0.8 * s:
            return (0x40, 0x70, 0xA8, 0xFF)
        return (0x50, 0x90, 0xD0, 0xFF)
    return (0, 0, 0, 0)


def image(n):
    rows = []
    for y in reversed(range(n)):  # bottom-up rows
        rows.append(b"".join(bytes(pixel(x, y, n)) for x in range(n)))
    xor = b"".join(rows)
    mask_row = ((n + 31) // 32) * 4
    and_mask = bytes(mask_row * n)  # alpha carries transparency
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    return header + xor + and_mask


def main(path):
    sizes = [16, 32]
    images = [image(n) for n in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for n, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1])
