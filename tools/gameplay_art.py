#!/usr/bin/env python3
"""Draws every gameplay sprite into resources/Sprites/ and writes their manifest.

All pictures come from formulas (signed distances with one-pixel anti-aliased edges), so the
game needs no outside art. One style throughout: flat, bright shapes with a soft light from
the upper left, drawn to read on the camera's dark blue background.

Each sprite is drawn at the world size the gameplay code gives it at scale 1 (a circle and the
ball are one unit across, so their scale alone sets their size) and saved with the pixels per
unit that give back that size. resources/Sprites/sprites.json lists, per sprite, its pixels
per unit and pivot, so loading code never has to guess; Anim/bounceBoard is the bounce board's
animator controller over its four frames.

Run from anywhere: python3 tools/gameplay_art.py [--only NAME]; tools/README.md lists the
sprites, and tools/contact_sheet.py shows them all on the game's background.
"""
import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pnglite import write_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "resources", "Sprites")
ANIM = os.path.join(ROOT, "resources", "Anim")


def hexrgb(h):
    return ((h >> 16) / 255.0, ((h >> 8) & 255) / 255.0, (h & 255) / 255.0)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def cover(sd):
    """Coverage of a pixel by a shape whose signed distance (pixels, negative inside) is sd."""
    return clamp01(0.5 - sd)


class Canvas:
    """Premultiplied RGBA floats; shapes are composited over what is there."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [0.0] * (w * h * 4)

    def paint(self, fn, box=None):
        """fn(x, y) -> (r, g, b, a) straight colour with coverage folded into a, or None.
        x, y are pixel centres; y grows downwards."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        px = self.px
        for y in range(y0, y1):
            cy = y + 0.5
            base = y * self.w * 4
            for x in range(x0, x1):
                c = fn(x + 0.5, cy)
                if c is None or c[3] <= 0:
                    continue
                a = min(1.0, c[3])
                i = base + x * 4
                k = 1.0 - a
                px[i] = c[0] * a + px[i] * k
                px[i + 1] = c[1] * a + px[i + 1] * k
                px[i + 2] = c[2] * a + px[i + 2] * k
                px[i + 3] = a + px[i + 3] * k

    def downsampled(self, f):
        """The picture f times smaller, each pixel the mean of an f x f block: pictures are
        drawn larger and averaged down, so their edges and fine lines stay smooth."""
        if f == 1:
            return self
        out = Canvas(self.w // f, self.h // f)
        k = 1.0 / (f * f)
        for y in range(out.h):
            for x in range(out.w):
                acc = [0.0, 0.0, 0.0, 0.0]
                for dy in range(f):
                    row = ((y * f + dy) * self.w + x * f) * 4
                    for i in range(row, row + f * 4, 4):
                        acc[0] += self.px[i]
                        acc[1] += self.px[i + 1]
                        acc[2] += self.px[i + 2]
                        acc[3] += self.px[i + 3]
                o = (y * out.w + x) * 4
                out.px[o:o + 4] = [v * k for v in acc]
        return out

    def rgba_bytes(self):
        out = bytearray(self.w * self.h * 4)
        px = self.px
        for i in range(0, len(px), 4):
            a = px[i + 3]
            if a <= 0:
                continue
            out[i] = int(round(clamp01(px[i] / a) * 255))
            out[i + 1] = int(round(clamp01(px[i + 1] / a) * 255))
            out[i + 2] = int(round(clamp01(px[i + 2] / a) * 255))
            out[i + 3] = int(round(clamp01(a) * 255))
        return out


# ---------------------------------------------------------------- palette
BACKGROUND = 0x314D79  # the camera's background colour
CIRCLE_COLOURS = {      # one hue per diameter class, small and warm to large and cool-pink
    "d4_6": 0xFF7A66,
    "d8": 0xFFB547,
    "d10_12": 0x63E6B0,
    "d14": 0x4CCFF5,
    "d16": 0xA58CFF,
    "d20_30": 0xFF7CC6,
    "dia14": 0xDCE6F2,   # the look of a circle whose diameter has no class of its own
}
BALL_COLOURS = {"ball_red": 0xFF4B5C, "ball_yellow": 0xFFD23F, "ball_green": 0x45D67A}
WHITE = (1.0, 1.0, 1.0)
INK = hexrgb(0x14223A)  # the darkest tone, for outlines and shadows


# ---------------------------------------------------------------- sprites
def circle_sprite(size, colour, marks):
    """A ring on a translucent disc, one unit across. `marks` small dots on the inner ring tell
    the classes apart beyond their colour; the edge of the picture is the edge of the collider."""
    c = Canvas(size, size)
    col = hexrgb(colour)
    light = mix(col, WHITE, 0.55)
    r = size / 2.0
    ring = max(3.0, r * 0.11)
    inner = r * 0.70

    def disc(x, y):
        dx, dy = x - r, y - r
        d = math.hypot(dx, dy)
        a = cover(d - (r - 1.0))
        if a <= 0:
            return None
        # a soft light from the upper left over a fill that lets the background through
        t = clamp01(0.5 - (dx + dy) / (2.8 * r))
        fill = mix(col, light, t * 0.8)
        return fill + (a * (0.30 + 0.16 * t),)

    def outer_ring(x, y):
        d = math.hypot(x - r, y - r)
        a = cover(d - (r - 1.0)) * cover((r - 1.0 - ring) - d)
        if a <= 0:
            return None
        # the ring is lighter on its upper-left arc
        t = clamp01(0.5 - ((x - r) + (y - r)) / (2.2 * r))
        return mix(col, light, t * 0.6) + (a,)

    def inner_ring(x, y):
        d = math.hypot(x - r, y - r)
        w = max(1.2, r * 0.025)
        a = cover(abs(d - inner) - w)
        return (light + (a * 0.75,)) if a > 0 else None

    c.paint(disc)
    c.paint(outer_ring)
    c.paint(inner_ring)
    dot = max(2.0, r * 0.05)
    for k in range(marks):
        ang = -math.pi / 2 + 2 * math.pi * k / marks
        mx, my = r + inner * math.cos(ang), r + inner * math.sin(ang)

        def mark(x, y, mx=mx, my=my):
            a = cover(math.hypot(x - mx, y - my) - dot * 1.6)
            return (WHITE + (a,)) if a > 0 else None

        c.paint(mark, (mx - dot * 2 - 2, my - dot * 2 - 2, mx + dot * 2 + 2, my + dot * 2 + 2))

    # the pivot: a small bright core that the ball seems to turn around
    core = max(2.5, r * 0.07)

    def centre(x, y):
        a = cover(math.hypot(x - r, y - r) - core)
        return (light + (a * 0.9,)) if a > 0 else None

    c.paint(centre, (r - core - 2, r - core - 2, r + core + 2, r + core + 2))
    return c


def ball_sprite(size, colour):
    """A glossy sphere, one unit across, with a dark rim so it stays visible on any circle."""
    c = Canvas(size, size)
    col = hexrgb(colour)
    r = size / 2.0

    def body(x, y):
        dx, dy = (x - r) / r, (y - r) / r
        d = math.hypot(dx, dy)
        a = cover((d - 0.96) * r)
        if a <= 0:
            return None
        shade = clamp01(0.55 + 0.45 * (-(dx + dy) * 0.7071))  # lit from the upper left
        base = mix(mix(col, INK, 0.45), mix(col, WHITE, 0.15), shade)
        rim = clamp01((d - 0.80) / 0.16)
        return mix(base, INK, rim * 0.55) + (a,)

    def shine(x, y):
        dx, dy = (x - r * 0.66) / (r * 0.30), (y - r * 0.62) / (r * 0.22)
        d = math.hypot(dx, dy)
        a = clamp01(1.0 - d) ** 0.7
        return (WHITE + (a * 0.85,)) if a > 0 else None

    c.paint(body)
    c.paint(shine)
    return c


def rounded_box_sd(x, y, cx, cy, hw, hh, rad):
    qx, qy = abs(x - cx) - (hw - rad), abs(y - cy) - (hh - rad)
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - rad


BOARD_W, BOARD_H = 192, 48
BOARD_PLATE = hexrgb(0xFF8A3D)


def bounce_board_frame(lift, glow):
    """A spring pad 0.3 by 0.075 units: a base, a zig-zag spring and a bright top plate.
    `lift` moves the plate (pixels, + up) from rest; `glow` (0..1) lights it after a hit."""
    c = Canvas(BOARD_W, BOARD_H)
    cx = BOARD_W / 2.0
    base_y, base_h = 41.0, 4.0
    plate_y = 13.0 - lift
    plate_hw, plate_h = 86.0, 7.0
    steel = hexrgb(0xD4E0F0)
    base_col = hexrgb(0x7D93B8)

    def plate_sd(x, y):
        return rounded_box_sd(x, y, cx, plate_y, plate_hw, plate_h, plate_h)

    def edge_fade(x, y):
        # whatever glows fades out before the picture's edge, so no box shows around it
        return clamp01(min(x, BOARD_W - x, y, BOARD_H - y) / 4.0)

    if glow > 0:
        def halo(x, y):
            sd = plate_sd(x, y)
            a = math.exp(-max(sd, 0.0) / 3.0) * glow * 0.6 * edge_fade(x, y) if sd > 0 else 0
            return (mix(BOARD_PLATE, WHITE, 0.5) + (a,)) if a > 0.004 else None
        c.paint(halo)

    # spring: two zig-zag turns of a thin, rounded wire between the base and the plate
    top, bottom = plate_y + plate_h, base_y - base_h
    turns = 2
    pts = []
    for k in range(turns * 2 + 1):
        t = k / (turns * 2)
        px = cx + (20 if k % 2 else -20)
        pts.append((px, bottom + (top - bottom) * t))

    def segment_sd(x, y, a, b):
        ax, ay = a
        bx, by = b
        vx, vy = bx - ax, by - ay
        t = clamp01(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy or 1))
        return math.hypot(x - ax - vx * t, y - ay - vy * t)

    def spring(x, y):
        d = min(segment_sd(x, y, pts[i], pts[i + 1]) for i in range(len(pts) - 1))
        a = cover(d - 1.7)
        return (steel + (a,)) if a > 0 else None

    c.paint(spring, (cx - 26, top - 4, cx + 26, bottom + 4))

    def base(x, y):
        a = cover(rounded_box_sd(x, y, cx, base_y, 44, base_h, base_h))
        if a <= 0:
            return None
        return mix(base_col, WHITE, 0.3 * clamp01((base_y - y) / base_h)) + (a,)

    c.paint(base)

    def plate(x, y):
        a = cover(plate_sd(x, y))
        if a <= 0:
            return None
        t = clamp01((plate_y - y) / plate_h * 0.5 + 0.5)  # lighter along the top edge
        col = mix(mix(BOARD_PLATE, INK, 0.25), mix(BOARD_PLATE, WHITE, 0.35), t)
        col = mix(col, WHITE, glow * 0.35)
        return col + (a,)

    c.paint(plate)

    def stripes(x, y):
        inside = cover(plate_sd(x, y) + 2.5)
        if inside <= 0:
            return None
        u = ((x - y) % 24.0) / 24.0
        a = cover(abs(u - 0.5) * 24.0 - 4.0) * 0.35 * inside
        return (WHITE + (a,)) if a > 0 else None

    c.paint(stripes, (cx - plate_hw, plate_y - plate_h, cx + plate_hw, plate_y + plate_h))
    return c


RAIL_PPU = 700               # the rail's middle piece is 0.2286 units long at scale 1
RAIL_W, RAIL_H = 42, 160     # 0.06 x 0.2286 units
RAIL_COLOUR = hexrgb(0x9FC3E8)


def rail_middle():
    """The straight rail, uniform along its length so any stretch of it looks the same."""
    c = Canvas(RAIL_W, RAIL_H)
    cx = RAIL_W / 2.0

    def rail(x, y):
        d = abs(x - cx)
        a = cover(d - 13.0)
        if a <= 0:
            return None
        edge = clamp01((d - 8.0) / 5.0)
        col = mix(mix(RAIL_COLOUR, WHITE, 0.45), mix(RAIL_COLOUR, INK, 0.45), edge)
        groove = cover(abs(d) - 1.6)  # a light line down the middle
        col = mix(col, WHITE, groove * 0.8)
        return col + (a,)

    c.paint(rail)
    return c


def rail_end():
    """A round stud that caps the rail at either end (0.09 units across)."""
    size = 64
    c = Canvas(size, size)
    r = size / 2.0

    def stud(x, y):
        dx, dy = x - r, y - r
        d = math.hypot(dx, dy)
        a = cover(d - (r - 1.5))
        if a <= 0:
            return None
        t = clamp01(0.5 - (dx + dy) / (2.5 * r))
        col = mix(mix(RAIL_COLOUR, INK, 0.35), mix(RAIL_COLOUR, WHITE, 0.5), t)
        ring = cover(abs(d - r * 0.45) - 2.0)
        col = mix(col, INK, ring * 0.45)
        return col + (a,)

    c.paint(stud)
    return c


def end_line():
    """The finish: a chequered band, two squares wide, in a soft gold glow that fades out at
    its top and bottom ends (0.16 by 2.4 units)."""
    w, h = 64, 960
    c = Canvas(w, h)
    cx = w / 2.0
    gold = hexrgb(0xFFD76A)
    sq = 12.0

    def fade(y):
        return clamp01(min(y, h - y) / 140.0)

    def glow(x, y):
        d = abs(x - cx)
        a = math.exp(-max(d - 12.0, 0.0) / 7.0) * 0.55 * fade(y)
        return (gold + (a,)) if a > 0.004 else None

    def band(x, y):
        d = abs(x - cx)
        a = cover(d - 12.0) * fade(y)
        if a <= 0:
            return None
        col_k = int((x - (cx - 12.0)) // sq)
        row_k = int(y // sq)
        light = (col_k + row_k) % 2 == 0
        return ((1.0, 0.98, 0.92) if light else hexrgb(0x1C2B45)) + (a,)

    c.paint(glow)
    c.paint(band, (cx - 14, 0, cx + 14, h))
    return c


def heart():
    """A plump heart with a white outline and a highlight (0.16 units across)."""
    size = 96
    c = Canvas(size, size)
    red = hexrgb(0xFF4F7B)

    # two round lobes and the straight sides that run from the point tangent to them; units of
    # `unit` pixels, y up, the lobes' centres on the x axis
    unit, lobe_r, lobe_x, tip_y = 17.0, 1.0, 0.92, -2.25
    cx, cy = size / 2.0, size / 2.0 - 6.0

    def tangent(sign):
        # the point where the side from the tip touches the lobe at (sign * lobe_x, 0)
        px, py = -sign * lobe_x, tip_y  # tip relative to the lobe's centre
        d = math.hypot(px, py)
        base = math.atan2(py, px)
        off = math.acos(lobe_r / d)
        ang = base + sign * off
        return sign * lobe_x + lobe_r * math.cos(ang), lobe_r * math.sin(ang)

    poly = [(0.0, tip_y), tangent(1), (lobe_x, 0.0), (-lobe_x, 0.0), tangent(-1)]

    def poly_sd(u, v):
        worst = -1e9
        for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]):
            ex, ey = bx - ax, by - ay
            n = math.hypot(ex, ey)
            worst = max(worst, ((u - ax) * ey - (v - ay) * ex) / n)
        return worst

    def heart_sd(x, y):
        u, v = (x - cx) / unit, (cy - y) / unit
        lobes = min(math.hypot(u - lobe_x, v), math.hypot(u + lobe_x, v)) - lobe_r
        return min(lobes, poly_sd(u, v)) * unit

    def outline(x, y):
        a = cover(heart_sd(x, y) - 4.0)
        return (WHITE + (a,)) if a > 0 else None

    def body(x, y):
        sd = heart_sd(x, y)
        a = cover(sd)
        if a <= 0:
            return None
        t = clamp01(0.5 - ((x - size / 2.0) + (y - size / 2.0)) / 90.0)
        return mix(mix(red, INK, 0.2), mix(red, WHITE, 0.25), t) + (a,)

    def shine(x, y):
        d = math.hypot((x - 30) / 9.0, (y - 33) / 6.0)
        a = clamp01(1 - d) * 0.8
        return (WHITE + (a,)) if a > 0 else None

    c.paint(outline)
    c.paint(body)
    c.paint(shine)
    return c


def ground():
    """The ground under the level: a glowing top edge over deep blue that darkens downwards.
    Uniform across, so it may be stretched or tiled sideways (2 by 1 units)."""
    w, h = 256, 128
    c = Canvas(w, h)
    top = hexrgb(0x8CC8F2)
    deep = hexrgb(0x1A2C4A)
    mid = hexrgb(0x27406A)

    def fill(x, y):
        if y < 6:
            return None
        t = clamp01((y - 6) / (h - 6))
        return mix(mid, deep, t ** 0.6) + (1.0,)

    def edge(x, y):
        a = cover(abs(y - 7.0) - 2.5)
        g = math.exp(-abs(y - 7.0) / 3.0) * 0.5
        a = max(a, g)
        return (top + (a,)) if a > 0.004 else None

    c.paint(fill)
    c.paint(edge, (0, 0, w, 24))
    return c


def highlight_ring():
    """The glow laid over the circle that caught the ball: white, so a colour can tint it.
    At scale 1 its ring sits on the rim of a one-unit circle (the picture is 1.25 units)."""
    size, ppu = 320, 256
    c = Canvas(size, size)
    r = size / 2.0
    rim = ppu * 0.5

    def ring(x, y):
        d = math.hypot(x - r, y - r)
        core = cover(abs(d - rim) - 3.0)
        halo = math.exp(-((d - rim) / 14.0) ** 2) * 0.6
        a = max(core, halo)
        return (WHITE + (a,)) if a > 0.004 else None

    c.paint(ring)
    return c


def fx_shard():
    """Death effect particle: a rounded, warm triangle shard."""
    size = 64
    c = Canvas(size, size)
    colour = hexrgb(0xFF6B5A)

    def tri_sd(x, y):
        # an equilateral triangle pointing up, corners rounded by 4 px
        u, v = x - 32, 36 - y
        k = math.sqrt(3.0)
        s = 20.0
        u = abs(u) - s
        v = v + s / k
        if u + k * v > 0:
            u, v = (u - k * v) / 2.0, (-k * u - v) / 2.0
        u -= min(max(u, -2 * s), 0.0)
        return -math.hypot(u, v) * (1 if v > 0 else -1) - 4.0

    def body(x, y):
        sd = tri_sd(x, y)
        a = cover(sd)
        if a <= 0:
            return None
        t = clamp01(0.5 - ((x - 32) + (y - 32)) / 50.0)
        return mix(colour, mix(colour, WHITE, 0.6), t) + (a,)

    c.paint(body)
    return c


def fx_dust():
    """Ground-hit particle: a soft, pale puff that fades towards its edge."""
    size = 64
    c = Canvas(size, size)
    colour = hexrgb(0xCFE6FF)

    def puff(x, y):
        d = math.hypot(x - 32, y - 32) / 30.0
        a = clamp01(1 - d) ** 1.6
        return (colour + (a,)) if a > 0 else None

    c.paint(puff)
    return c


def fx_spark():
    """Pass effect particle: a gold four-pointed sparkle with a white heart."""
    size = 64
    c = Canvas(size, size)
    gold = hexrgb(0xFFD65C)

    def star(x, y):
        u, v = abs(x - 32) / 30.0, abs(y - 32) / 30.0
        # an astroid-like star: thin arms along the axes
        s = (u ** 0.5 + v ** 0.5)
        a = clamp01((1.0 - s) * 6.0)
        glow = math.exp(-math.hypot(u, v) * 5.0) * 0.6
        a = max(a, glow)
        if a <= 0.004:
            return None
        hot = clamp01(1 - math.hypot(u, v) * 3.0)
        return mix(gold, WHITE, hot) + (a,)

    c.paint(star)
    return c


def fx_ring():
    """A thin white shock ring that death and pass bursts can grow and fade."""
    size = 128
    c = Canvas(size, size)

    def ring(x, y):
        d = math.hypot(x - 64, y - 64)
        a = max(cover(abs(d - 56) - 3.0), math.exp(-((d - 56) / 6.0) ** 2) * 0.5)
        return (WHITE + (a,)) if a > 0.004 else None

    c.paint(ring)
    return c


# name -> (builder, pixels per unit as drawn, pivot (0..1 from bottom left), purpose, factor).
# Each picture is drawn `factor` times larger than it is saved and averaged down. Saved sizes
# are near the size the game shows them at about 250 screen pixels per unit, because the
# engine's renderer samples textures without filtering: a picture drawn far smaller or larger
# than its texture shows jagged edges.
def sprite_table():
    t = {}
    circles = [("d4_6", 80, 0), ("d8", 112, 2), ("d10_12", 160, 3), ("d14", 192, 4),
               ("d16", 224, 5), ("d20_30", 384, 6), ("dia14", 192, 0)]
    uses = {
        "d4_6": "circles of diameter 4, 6 (and 7)",
        "d8": "circles of diameter 8",
        "d10_12": "circles of diameter 10 and 12",
        "d14": "circles of diameter 14",
        "d16": "circles of diameter 16",
        "d20_30": "circles of diameter 20, 25 and 30",
        "dia14": "circles whose diameter has no sprite of its own (the lookup's fallback name)",
    }
    for name, px, marks in circles:
        t[name] = (lambda px=px, name=name, marks=marks: circle_sprite(px * 2, CIRCLE_COLOURS[name], marks),
                   px * 2, (0.5, 0.5), uses[name], 2)
    for name, colour in BALL_COLOURS.items():
        kind = name.split("_")[1]
        t[name] = (lambda colour=colour: ball_sprite(64, colour), 64, (0.5, 0.5),
                   f"the ball of type {kind.upper()}", 2)
    frames = [(0, 0.0, "at rest"), (-7, 0.0, "pressed down by the ball"),
              (6, 1.0, "springing up, lit"), (2, 0.45, "settling")]
    for k, (lift, glow, what) in enumerate(frames):
        t[f"bounce_board_{k}"] = (lambda lift=lift, glow=glow: bounce_board_frame(lift, glow), 640, (0.5, 0.5),
                                  f"bounce board frame {k}: {what}", 2)
    t["path_middle"] = (rail_middle, RAIL_PPU, (0.5, 0.0),
                        "path board middle piece: stretch along its local y from the board's origin", 2)
    t["path_end"] = (rail_end, RAIL_PPU, (0.5, 0.5), "path board end piece (also fits the start)", 2)
    t["end_line"] = (end_line, 400, (0.5, 0.5), "the finish line the ball passes through", 2)
    t["heart"] = (heart, 600, (0.5, 0.5), "heart pick-up", 2)
    t["ground"] = (ground, 128, (0.5, 1.0), "ground below the level; its top edge is the pivot", 1)
    t["circle_highlight"] = (highlight_ring, 256, (0.5, 0.5),
                             "highlight on the circle that caught the ball; scale it like the circle", 1)
    t["fx_shard"] = (fx_shard, 64, (0.5, 0.5), "death effect particle", 2)
    t["fx_dust"] = (fx_dust, 64, (0.5, 0.5), "ground-hit effect particle", 2)
    t["fx_spark"] = (fx_spark, 64, (0.5, 0.5), "pass effect particle", 2)
    t["fx_ring"] = (fx_ring, 128, (0.5, 0.5), "shock ring for the death and pass bursts", 2)
    return t


def bounce_board_controller():
    frames = [f"Sprites/bounce_board_{k}" for k in range(4)]
    return {
        "parameters": {"hit": "trigger", "idle": "bool"},
        "sprites": frames,
        "pixelsPerUnit": 320,
        "defaultState": "idle",
        "states": [
            {"name": "idle", "frames": [0], "loop": True},
            {"name": "hit", "frames": [1, 2, 3, 0], "fps": 16, "loop": False,
             "scale": [[0, 1, 1], [0.06, 1.06, 0.9], [0.16, 0.97, 1.08], [0.25, 1, 1]],
             "next": "idle"},
        ],
        "transitions": [{"from": "any", "to": "hit", "trigger": "hit"}],
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--only", help="draw only this sprite")
    args = ap.parse_args()
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(ANIM, exist_ok=True)
    manifest = {}
    for name, (build, drawn_ppu, pivot, purpose, factor) in sprite_table().items():
        if args.only and name != args.only:
            continue
        canvas = build().downsampled(factor)
        ppu = drawn_ppu // factor
        write_png(os.path.join(OUT, name + ".png"), canvas.w, canvas.h, canvas.rgba_bytes())
        manifest[name] = {"width": canvas.w, "height": canvas.h, "pixelsPerUnit": ppu,
                          "pivot": list(pivot), "purpose": purpose}
        print(f"{name:18s} {canvas.w:4d} x {canvas.h:<4d} {canvas.w / ppu:.4f} x {canvas.h / ppu:.4f} units")
    if not args.only:
        with open(os.path.join(OUT, "sprites.json"), "w") as f:
            json.dump(manifest, f, indent=1, sort_keys=True)
            f.write("\n")
        with open(os.path.join(ANIM, "bounceBoard.json"), "w") as f:
            json.dump(bounce_board_controller(), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
