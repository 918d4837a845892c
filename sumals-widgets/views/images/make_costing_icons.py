#!/usr/bin/env python3
"""Writes the costing sections' icons (24 x 24 RGBA PNG) into this folder:
matiere.png (material: a box), main-d-oeuvre.png (work force: a wrench), transport.png (a
truck) and remises.png (discounts: a tag with a percent sign). Plain Python, no image library:
each icon is a few filled shapes, drawn 4x larger and averaged down for smooth edges."""

import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 24
SCALE = 4
COLOUR = (52, 88, 130)


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def render(inside):
    """inside(x, y) -> bool in icon units (0..24); returns rows of RGBA pixels."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits = 0
            for sy in range(SCALE):
                for sx in range(SCALE):
                    if inside(px + (sx + 0.5) / SCALE, py + (sy + 0.5) / SCALE):
                        hits += 1
            row.append(COLOUR + (round(255 * hits / (SCALE * SCALE)),))
        rows.append(row)
    return rows


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def segment(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, *holes):
    return lambda x, y: shape(x, y) and not any(h(x, y) for h in holes)


ICONS = {
    # A closed box with its lid line and a tape strip.
    "matiere": minus(union(rect(3, 8, 21, 21), segment(3, 8, 7, 3, 2), segment(21, 8, 17, 3, 2), rect(7, 2.5, 17, 4)),
                     rect(5, 10, 19, 19.2)) ,
    # A wrench: a handle and a ring head open at the top right.
    "main-d-oeuvre": minus(union(segment(5, 19, 14, 10, 3.6), circle(16, 8, 5.5)),
                           circle(16, 8, 2.6), segment(16, 8, 22, 2, 3.2)),
    # A truck: cargo box, cab and two wheels.
    "transport": union(rect(2, 6, 14, 16), minus(rect(15, 9, 22, 16), rect(16.5, 10.5, 19.5, 12.5)),
                       ring(7, 18, 1.2, 2.6), ring(18, 18, 1.2, 2.6)),
    # A tag with a hole and a percent sign cut out.
    "remises": minus(union(rect(4, 4, 15, 20), segment(15, 4, 21, 12, 0.1), lambda x, y: 15 <= x <= 21 and abs(y - 12) <= (21 - x)),
                     circle(17.5, 12, 1.2), circle(7.5, 8, 1.6), circle(11.5, 16, 1.6), segment(12, 7, 7, 17, 1.2)),
}


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    for name, shape in ICONS.items():
        png(folder / f"{name}.png", render(shape))


if __name__ == "__main__":
    main()
