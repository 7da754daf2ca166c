#!/usr/bin/env python3
"""Draws Brenvik's icon, a felled log seen from its cut end, and writes it as
a Windows icon file with a 32 x 32 and a 16 x 16 image of 16 colours each.

    python3 make_icon.py [OUTPUT]      (default: brenvik.ico beside this script)

The pictures are computed pixel by pixel from a few shapes in a unit square,
so both sizes show the same drawing; the output is the same on every run.
"""
import os
import struct
import sys

# The 16-colour palette (R, G, B); index 0 is also the transparent pixels'
# colour, where the AND mask lets the background through.
PALETTE = [
    (0, 0, 0),        # 0 black: outline, transparent pixels
    (74, 42, 18),     # 1 dark bark
    (116, 72, 34),    # 2 bark
    (150, 100, 52),   # 3 light bark
    (232, 196, 142),  # 4 sapwood on the cut end
    (196, 148, 88),   # 5 growth ring
    (128, 78, 36),    # 6 pith
    (46, 120, 40),    # 7 leaf
    (90, 170, 60),    # 8 light leaf
    (255, 255, 255),  # 9 white (unused, keeps the palette full)
    (128, 128, 128),  # 10 grey (unused)
    (192, 192, 192),  # 11 silver (unused)
    (128, 0, 0),      # 12 maroon (unused)
    (0, 0, 128),      # 13 navy (unused)
    (128, 128, 0),    # 14 olive (unused)
    (0, 128, 128),    # 15 teal (unused)
]
TRANSPARENT = None

# The log lies across the square: a body between the two ends, its cut end an
# ellipse on the right, its far end rounded off on the left.
END_X, END_Y, END_RX, END_RY = 0.70, 0.58, 0.20, 0.30
FAR_X = 0.20


def in_ellipse(x, y, cx, cy, rx, ry, grow=0.0):
    dx = (x - cx) / (rx + grow)
    dy = (y - cy) / (ry + grow)
    return dx * dx + dy * dy <= 1.0


def ring_radius(x, y):
    """Distance from the pith on the cut end, 1.0 at its rim."""
    dx = (x - END_X) / END_RX
    dy = (y - END_Y) / END_RY
    return (dx * dx + dy * dy) ** 0.5


def pixel(x, y, line):
    """Colour index at the unit-square point (x, y), or TRANSPARENT; line is
    the outline width in unit-square terms (one pixel)."""
    top, bottom = END_Y - END_RY, END_Y + END_RY
    # The cut end, drawn over the body.
    if in_ellipse(x, y, END_X, END_Y, END_RX, END_RY):
        r = ring_radius(x, y)
        if r > 1.0 - line / END_RX:
            return 0
        if r < 0.12:
            return 6
        for ring in (0.40, 0.68):
            if abs(r - ring) < 0.55 * line / END_RX:
                return 5
        return 4
    # The body, between the far end and the cut end.
    if FAR_X <= x <= END_X and top <= y <= bottom:
        if y - top < line or bottom - y < line:
            return 0
        # Bark: darker furrows along the log, lighter on its upper side.
        band = (y - top) / (bottom - top)
        if band < 0.22:
            return 3
        if int(band * 7) % 2 == 1:
            return 1
        return 2
    # The rounded far end.
    if x < FAR_X and in_ellipse(x, y, FAR_X, END_Y, END_RX * 0.6, END_RY):
        if not in_ellipse(x, y, FAR_X, END_Y, END_RX * 0.6 - line, END_RY - line):
            return 0
        return 1
    # A twig with a leaf on top of the log.
    if 0.38 <= x <= 0.41 + line and 0.12 <= y <= top:
        return 1
    if in_ellipse(x, y, 0.50, 0.14, 0.11, 0.06):
        return 8 if y < 0.14 else 7
    return TRANSPARENT


def image(size):
    """The picture at one size as rows of colour indexes, top row first."""
    line = 1.0 / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            row.append(pixel((px + 0.5) / size, (py + 0.5) / size, line))
        rows.append(row)
    return rows


def dib(rows):
    """One icon image: header, palette, 4-bit colour bits and the AND mask,
    both bottom row first with rows padded to 4 bytes."""
    size = len(rows)
    colour_stride = ((size * 4 + 31) // 32) * 4
    mask_stride = ((size + 31) // 32) * 4
    colour = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(colour_stride)
        bits = bytearray(mask_stride)
        for x, c in enumerate(row):
            index = 0 if c is TRANSPARENT else c
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
            if c is TRANSPARENT:
                bits[x // 8] |= 0x80 >> (x % 8)
        colour += line
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                         len(colour) + len(mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + bytes(colour) + bytes(mask)


def icon_file(sizes):
    images = [dib(image(s)) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "brenvik.ico")
    with open(path, "wb") as f:
        f.write(icon_file([32, 16]))


if __name__ == "__main__":
    main()
