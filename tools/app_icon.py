#!/usr/bin/env python3
"""Writes the game's desktop icon, one PNG per size a desktop asks for.

The game's look in one picture: a white ring orbit on dark blue, a ball on the ring and the
path it leaves along, the tangent at that point. Drawn from formulas (each pixel is the
coverage of 4 x 4 samples), so the icon needs no outside art and every size is sharp.

Usage: python3 tools/app_icon.py OUT_DIR [SIZE ...]
Writes OUT_DIR/<N>x<N>/apps/tangent.png, the hicolor theme's layout.
"""
import math
import os
import struct
import sys
import zlib

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)  # the hicolor theme's usual application sizes

BACKGROUND = (16, 28, 64)
TILE_TOP = (28, 52, 112)
WHITE = (255, 255, 255)
BALL = (255, 200, 64)

# Geometry in a unit square (0..1, y down).
CENTRE = (0.42, 0.60)
RING_RADIUS = 0.26
RING_WIDTH = 0.045
BALL_ANGLE = math.radians(-115)  # the point the ball leaves from, near the top of the ring
BALL_RADIUS = 0.075
TANGENT_WIDTH = 0.035
CORNER = 0.18  # rounded tile's corner radius


def write_png(path, size, rgba_rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def inside_tile(x, y):
    # A square with rounded corners: the usual shape of an application icon.
    cx = min(max(x, CORNER), 1 - CORNER)
    cy = min(max(y, CORNER), 1 - CORNER)
    return math.hypot(x - cx, y - cy) <= CORNER


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def layers():
    """The shapes, back to front: (test(x, y) -> bool, colour)."""
    # Where the ball let go of the ring, and the direction it left in: clockwise on screen, the
    # tangent there points to the top right.
    lx = CENTRE[0] + RING_RADIUS * math.cos(BALL_ANGLE)
    ly = CENTRE[1] + RING_RADIUS * math.sin(BALL_ANGLE)
    tx, ty = -math.sin(BALL_ANGLE), math.cos(BALL_ANGLE)
    bx, by = lx + 0.30 * tx, ly + 0.30 * ty  # the ball, on its way; its trail leads back to the ring
    ring = lambda x, y: abs(math.hypot(x - CENTRE[0], y - CENTRE[1]) - RING_RADIUS) <= RING_WIDTH / 2
    path = lambda x, y: distance_to_segment(x, y, lx, ly, bx, by) <= TANGENT_WIDTH / 2
    ball = lambda x, y: math.hypot(x - bx, y - by) <= BALL_RADIUS
    return [(ring, WHITE), (path, (170, 200, 255)), (ball, BALL)]


def render(size):
    samples = 4 if size <= 128 else 2  # large sizes have enough pixels of their own
    shapes = layers()
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    if not inside_tile(x, y):
                        continue
                    colour = tuple(a + (b - a) * y for a, b in zip(TILE_TOP, BACKGROUND))
                    for test, c in shapes:
                        if test(x, y):
                            colour = c
                    for i in range(3):
                        acc[i] += colour[i]
                    acc[3] += 1
            n = samples * samples
            alpha = acc[3] / n
            # Colour channels are the average of the covered samples (straight alpha).
            rgb = [round(acc[i] / acc[3]) if acc[3] else 0 for i in range(3)]
            row.extend((*rgb, round(alpha * 255)))
        rows.append(row)
    return rows


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    out = argv[1]
    sizes = [int(s) for s in argv[2:]] or SIZES
    for size in sizes:
        folder = os.path.join(out, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, "tangent.png"), size, render(size))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
