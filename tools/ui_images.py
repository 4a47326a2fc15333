#!/usr/bin/env python3
"""Draws every picture of the game's UI packages (resources/UI/<Package>/*.png).

All art is drawn from signed distance functions with a one-pixel antialiased edge, so the
packages need no outside art and the style stays one: a night-indigo backdrop, white rounded
panels with a soft shadow, and "candy" buttons (a vertical gradient over a darker lip that
reads as depth). Primary actions are green, video actions orange, secondary ones blue, quiet
ones grey; round icon buttons are light with navy icons; close is a red disc.

Images are drawn at their size in design units (the interface is 640 high). The "Preload"
package gets its own copies of what it shows, because its window opens before "Home" loads;
the other packages use Home's pictures through ui:// URLs.

Run from anywhere: python3 tools/ui_images.py  (plain Python 3, no third-party modules)
"""
import math
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "UI"))

# The palette, shared by every package.
NAVY = (43, 47, 107)
BG_TOP = (32, 38, 94)
BG_BOTTOM = (66, 30, 110)
PANEL = (248, 249, 254)
PANEL_EDGE = (222, 226, 243)
WHITE = (255, 255, 255)
GREEN = ((64, 222, 160), (16, 178, 122), (10, 128, 90))   # top, bottom, lip
ORANGE = ((255, 190, 80), (255, 138, 20), (196, 92, 0))
BLUE = ((110, 170, 255), (58, 120, 240), (30, 70, 190))
GREY = ((206, 211, 230), (176, 183, 210), (132, 140, 172))
RED = ((255, 112, 130), (236, 64, 92), (176, 36, 62))
LIGHT = ((255, 255, 255), (230, 234, 248), (178, 186, 218))
GOLD = ((255, 222, 92), (255, 176, 32), (210, 120, 0))
TEAL = (45, 212, 191)


def write_png(path, w, h, pixels):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        start = y * w * 4
        rows.extend(pixels[start:start + w * 4])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---- distance functions (negative inside) ----------------------------------------------

def d_rrect(x, y, cx, cy, hw, hh, r):
    qx = abs(x - cx) - (hw - r)
    qy = abs(y - cy) - (hh - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def d_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def d_segment(x, y, ax, ay, bx, by):
    px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - vx * t, py - vy * t)


def d_polygon(x, y, pts):
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        d = min(d, d_segment(x, y, ax, ay, bx, by))
        if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
            inside = not inside
    return -d if inside else d


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def d_heart(x, y, cx, cy, s):
    # The classic heart curve, scaled so that s is about half its width.
    u, v = (x - cx) / s, -(y - cy) / s + 0.15
    f = (u * u + v * v - 1) ** 3 - u * u * v ** 3
    return f * s * 0.5 if f < 0 else min(f, 4) * s * 0.5


# ---- painting ------------------------------------------------------------------------

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 4)

    def blend(self, i, color, a):
        if a <= 0:
            return
        p = self.px
        da = p[i + 3] / 255.0
        oa = a + da * (1 - a)
        for k in range(3):
            src = color[k]
            p[i + k] = int(round((src * a + p[i + k] * da * (1 - a)) / oa)) if oa > 0 else 0
        p[i + 3] = int(round(oa * 255))

    def fill(self, dist, color, box=None, alpha=1.0, soft=1.0, erase=False):
        """Paints where dist(x, y) < 0; `color` is a colour or a function of (x, y)."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        for y in range(y0, y1):
            for x in range(x0, x1):
                d = dist(x + 0.5, y + 0.5)
                cover = max(0.0, min(1.0, 0.5 - d / soft)) * alpha
                if cover <= 0:
                    continue
                i = (y * self.w + x) * 4
                if erase:
                    self.px[i + 3] = int(self.px[i + 3] * (1 - cover))
                    continue
                c = color(x + 0.5, y + 0.5) if callable(color) else color
                self.blend(i, c, cover)

    def save(self, folder, name):
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, name + ".png"), self.w, self.h, self.px)


def vgrad(top, bottom, y0, y1):
    def c(x, y):
        t = max(0.0, min(1.0, (y - y0) / max(1.0, y1 - y0)))
        return tuple(top[k] + (bottom[k] - top[k]) * t for k in range(3))
    return c


def candy(cv, x, y, w, h, r, colors, lip=6):
    """A raised button body: shadow, darker lip, gradient face and a soft top highlight."""
    top, bottom, lipc = colors
    cx, hw = x + w / 2, w / 2
    face_h = h - lip
    cv.fill(lambda px, py: d_rrect(px, py, cx, y + h / 2 + 3, hw, (h - 2) / 2, r), (0, 0, 0), alpha=0.22, soft=3)
    cv.fill(lambda px, py: d_rrect(px, py, cx, y + h / 2, hw - 1, h / 2 - 1, r), lipc)
    cv.fill(lambda px, py: d_rrect(px, py, cx, y + face_h / 2, hw - 1, face_h / 2 - 1, r), vgrad(top, bottom, y, y + face_h))
    hl_h = face_h * 0.42
    cv.fill(lambda px, py: d_rrect(px, py, cx, y + 4 + hl_h / 2, hw - r * 0.45 - 4, hl_h / 2, min(r, hl_h / 2)),
            WHITE, alpha=0.18)


def pill(w, h, colors):
    cv = Canvas(w, h)
    candy(cv, 0, 0, w, h - 2, (h - 8) / 2, colors)
    return cv


def round_button(size, colors):
    cv = Canvas(size, size)
    candy(cv, 2, 2, size - 4, size - 4, (size - 10) / 2, colors, lip=5)
    return cv


def panel(w, h, margin=20, r=34):
    cv = Canvas(w, h)
    cx, cy, hw, hh = w / 2, h / 2, w / 2 - margin, h / 2 - margin
    cv.fill(lambda x, y: d_rrect(x, y, cx, cy + 10, hw + 2, hh + 2, r + 2), (10, 8, 40), alpha=0.45, soft=10)
    cv.fill(lambda x, y: d_rrect(x, y, cx, cy, hw, hh, r), PANEL_EDGE)
    cv.fill(lambda x, y: d_rrect(x, y, cx, cy - 3, hw - 3, hh - 3, r - 3), vgrad(WHITE, PANEL, cy - hh, cy + hh))
    return cv


# ---- icons (drawn into a canvas at a centre and size) ----------------------------------

def icon_play(cv, cx, cy, s, color):
    pts = [(cx - s * 0.36, cy - s * 0.5), (cx + s * 0.5, cy), (cx - s * 0.36, cy + s * 0.5)]
    cv.fill(lambda x, y: d_polygon(x, y, pts) - s * 0.06, color)


def icon_gear(cv, cx, cy, s, color):
    def d(x, y):
        a = math.atan2(y - cy, x - cx)
        teeth = 0.5 + 0.5 * math.copysign(min(1, abs(math.cos(a * 8)) * 3), math.cos(a * 8))
        r = s * (0.40 + 0.09 * teeth)
        ring = math.hypot(x - cx, y - cy) - r
        return max(ring, -(math.hypot(x - cx, y - cy) - s * 0.17))
    cv.fill(d, color)


def icon_video(cv, cx, cy, s, color):
    cv.fill(lambda x, y: d_rrect(x, y, cx - s * 0.12, cy, s * 0.36, s * 0.3, s * 0.09), color)
    pts = [(cx + s * 0.22, cy - s * 0.06), (cx + s * 0.5, cy - s * 0.26), (cx + s * 0.5, cy + s * 0.26), (cx + s * 0.22, cy + s * 0.06)]
    cv.fill(lambda x, y: d_polygon(x, y, pts) - s * 0.03, color)


def icon_speaker(cv, cx, cy, s, color):
    pts = [(cx - s * 0.42, cy - s * 0.14), (cx - s * 0.22, cy - s * 0.14), (cx + s * 0.04, cy - s * 0.38),
           (cx + s * 0.04, cy + s * 0.38), (cx - s * 0.22, cy + s * 0.14), (cx - s * 0.42, cy + s * 0.14)]
    cv.fill(lambda x, y: d_polygon(x, y, pts) - s * 0.04, color)
    for r in (0.22, 0.38):
        def arc(x, y, r=r):
            a = math.atan2(y - cy, x - (cx + s * 0.06))
            ring = abs(math.hypot(x - (cx + s * 0.06), y - cy) - s * r) - s * 0.045
            return max(ring, (abs(a) - 0.85) * s * 0.3)
        cv.fill(arc, color)


def icon_phone_shake(cv, cx, cy, s, color):
    cv.fill(lambda x, y: max(d_rrect(x, y, cx, cy, s * 0.2, s * 0.34, s * 0.07),
                             -d_rrect(x, y, cx, cy - s * 0.02, s * 0.13, s * 0.24, s * 0.02)), color)
    for side in (-1, 1):
        for k, r in enumerate((0.3, 0.42)):
            ax = cx + side * s * r
            cv.fill(lambda x, y, ax=ax, k=k: d_segment(x, y, ax, cy - s * (0.16 - k * 0.04), ax, cy + s * (0.16 - k * 0.04)) - s * 0.035, color)


def icon_cross(cv, cx, cy, s, color, width=0.13):
    cv.fill(lambda x, y: min(d_segment(x, y, cx - s * 0.3, cy - s * 0.3, cx + s * 0.3, cy + s * 0.3),
                             d_segment(x, y, cx - s * 0.3, cy + s * 0.3, cx + s * 0.3, cy - s * 0.3)) - s * width / 2, color)


def icon_chevrons(cv, cx, cy, s, color):
    for dx in (-0.2, 0.18):
        ox = cx + dx * s
        cv.fill(lambda x, y, ox=ox: min(d_segment(x, y, ox - s * 0.16, cy - s * 0.3, ox + s * 0.14, cy),
                                        d_segment(x, y, ox + s * 0.14, cy, ox - s * 0.16, cy + s * 0.3)) - s * 0.08, color)


def icon_arrow(cv, cx, cy, s, color):
    cv.fill(lambda x, y: d_segment(x, y, cx - s * 0.4, cy, cx + s * 0.2, cy) - s * 0.09, color)
    pts = [(cx + s * 0.02, cy - s * 0.34), (cx + s * 0.46, cy), (cx + s * 0.02, cy + s * 0.34)]
    cv.fill(lambda x, y: d_polygon(x, y, pts) - s * 0.04, color)


def icon_replay(cv, cx, cy, s, color):
    """A circular arrow: a ring open at the top right, with its head at the opening."""
    def ring(x, y):
        d = abs(math.hypot(x - cx, y - cy) - s * 0.3) - s * 0.075
        a = math.atan2(y - cy, x - cx)
        gap = (0.45 - abs(a + 1.1)) * math.hypot(x - cx, y - cy)  # > 0 inside the opening
        return max(d, gap)
    cv.fill(ring, color)
    hx, hy = cx + s * 0.3 * math.cos(-0.65), cy + s * 0.3 * math.sin(-0.65)
    pts = [(hx - s * 0.2, hy - s * 0.02), (hx + s * 0.13, hy - s * 0.06), (hx + s * 0.02, hy + s * 0.24)]
    cv.fill(lambda x, y: d_polygon(x, y, pts) - s * 0.02, color)


def icon_envelope(cv, cx, cy, w, h, color, line):
    cv.fill(lambda x, y: d_rrect(x, y, cx, cy, w / 2, h / 2, h * 0.12), color)
    cv.fill(lambda x, y: min(d_segment(x, y, cx - w / 2 + 6, cy - h / 2 + 6, cx, cy + h * 0.08),
                             d_segment(x, y, cx, cy + h * 0.08, cx + w / 2 - 6, cy - h / 2 + 6)) - 3.5, line)


def draw_star(cv, cx, cy, s, colors, outline=None):
    pts = star_points(cx, cy, s * 0.5, s * 0.23)
    rounded = lambda x, y: d_polygon(x, y, pts) - s * 0.03
    if outline:
        cv.fill(lambda x, y: rounded(x, y) - 3, outline)
    top, bottom, _ = colors
    cv.fill(rounded, vgrad(top, bottom, cy - s / 2, cy + s / 2))
    # a glint on the upper left arm
    cv.fill(lambda x, y: d_circle(x, y, cx - s * 0.12, cy - s * 0.12, s * 0.07), WHITE, alpha=0.55)


def draw_heart(cv, cx, cy, s, colors):
    top, bottom, lip = colors
    cv.fill(lambda x, y: d_heart(x, y, cx, cy + 2, s), lip)
    cv.fill(lambda x, y: d_heart(x, y, cx, cy, s), vgrad(top, bottom, cy - s, cy + s))
    cv.fill(lambda x, y: d_circle(x, y, cx - s * 0.45, cy - s * 0.35, s * 0.16), WHITE, alpha=0.5)


# ---- the pictures ----------------------------------------------------------------------

def backdrop():
    cv = Canvas(8, 640)
    cv.fill(lambda x, y: -1, vgrad(BG_TOP, BG_BOTTOM, 0, 640))
    return cv


def orbits():
    """Faint rings and dots behind the home and options screens (the game's circles)."""
    cv = Canvas(1136, 640)
    # No ring crosses the left or right edge: on screens wider than the design the picture
    # stays centred and a cut ring would show where it ends.
    rings = [(190, 120, 170, 0.10), (920, 500, 200, 0.09), (930, 90, 70, 0.12), (210, 560, 60, 0.10), (620, 700, 300, 0.05)]
    for cx, cy, r, a in rings:
        cv.fill(lambda x, y, cx=cx, cy=cy, r=r: abs(d_circle(x, y, cx, cy, r)) - 3, WHITE, box=(cx - r - 6, cy - r - 6, cx + r + 6, cy + r + 6), alpha=a)
    dots = [(320, 90, 5), (840, 180, 4), (1060, 300, 6), (80, 360, 4), (500, 600, 5), (760, 40, 3), (400, 250, 3), (1090, 620, 4)]
    for cx, cy, r in dots:
        cv.fill(lambda x, y, cx=cx, cy=cy, r=r: d_circle(x, y, cx, cy, r), WHITE, box=(cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2), alpha=0.35)
    return cv


def logo():
    """A ring with a ball resting on it and the tangent line through the touching point."""
    cv = Canvas(240, 240)
    cx, cy, r = 110, 130, 78
    a = math.radians(-40)
    tx, ty = cx + (r + 8) * math.cos(a), cy + (r + 8) * math.sin(a)
    dx, dy = -math.sin(a), math.cos(a)
    cv.fill(lambda x, y: d_segment(x, y, tx - dx * 110, ty - dy * 110, tx + dx * 110, ty + dy * 110) - 3, WHITE, alpha=0.7)
    cv.fill(lambda x, y: abs(d_circle(x, y, cx, cy, r)) - 9, vgrad((94, 234, 212), (59, 130, 246), cy - r, cy + r))
    bx, by = cx + (r + 30) * math.cos(a), cy + (r + 30) * math.sin(a)
    cv.fill(lambda x, y: d_circle(x, y, bx, by, 22), vgrad(ORANGE[0], ORANGE[1], by - 22, by + 22))
    cv.fill(lambda x, y: d_circle(x, y, bx - 7, by - 7, 6), WHITE, alpha=0.6)
    return cv


def play_button():
    cv = Canvas(220, 220)
    cv.fill(lambda x, y: abs(d_circle(x, y, 110, 110, 102)) - 4, WHITE, alpha=0.35)
    candy(cv, 20, 20, 180, 180, 86, GOLD, lip=8)
    icon_play(cv, 118, 106, 76, WHITE)
    return cv


def icon_button(draw, colors=LIGHT, size=96, ink=NAVY):
    cv = round_button(size, colors)
    draw(cv, size / 2, size / 2 - 3, size * 0.55, ink)
    return cv


def slash(size=96):
    """Drawn over an icon button: the feature is off."""
    cv = Canvas(size, size)
    s = size * 0.5
    a, b = (size * 0.28, size * 0.26), (size * 0.72, size * 0.68)
    cv.fill(lambda x, y: d_segment(x, y, a[0], a[1], b[0], b[1]) - s * 0.13, WHITE)
    cv.fill(lambda x, y: d_segment(x, y, a[0], a[1], b[0], b[1]) - s * 0.07, RED[1])
    return cv


def close_button():
    cv = round_button(72, RED)
    icon_cross(cv, 36, 33, 34, WHITE, width=0.2)
    return cv


def star(on):
    cv = Canvas(88, 88)
    if on:
        draw_star(cv, 44, 46, 84, GOLD, outline=(255, 255, 255))
    else:
        draw_star(cv, 44, 46, 84, ((214, 219, 236), (190, 197, 222), None), outline=(255, 255, 255))
    return cv


def heart(size, colors=RED):
    cv = Canvas(size, size)
    draw_heart(cv, size / 2, size / 2, size * 0.42, colors)
    return cv


def broken_heart():
    cv = Canvas(140, 130)
    draw_heart(cv, 70, 64, 56, ((170, 176, 204), (132, 140, 172), (96, 102, 140)))
    crack = [(70, 26), (60, 52), (78, 68), (62, 92), (70, 118)]
    for i in range(len(crack) - 1):
        (ax, ay), (bx, by) = crack[i], crack[i + 1]
        cv.fill(lambda x, y, ax=ax, ay=ay, bx=bx, by=by: d_segment(x, y, ax, ay, bx, by) - 3.2, None, erase=True)
    return cv


def white_icon(draw, w, h, s):
    cv = Canvas(w, h)
    draw(cv, w / 2, h / 2, s, WHITE)
    return cv


def burst():
    """Gold rays behind the win title's star."""
    cv = Canvas(280, 280)
    c = 140

    def rays(x, y):
        a = math.atan2(y - c, x - c)
        d = math.hypot(x - c, y - c)
        k = abs(math.sin(a * 6))
        return max(d - 136, (0.45 - k) * d * 0.6) if d > 30 else -1

    cv.fill(rays, (255, 214, 90), alpha=0.35, soft=1.5)
    draw_star(cv, c, c + 4, 150, GOLD, outline=WHITE)
    return cv


def hand():
    """The hint finger of the rating window."""
    cv = Canvas(72, 96)
    for k, col, grow in ((0, NAVY, 3.5), (1, WHITE, 0)):
        cv.fill(lambda x, y, g=grow: min(d_segment(x, y, 28, 14, 28, 52) - 9,
                                        d_rrect(x, y, 38, 66, 24, 20, 12)) - g, col)
    cv.fill(lambda x, y: min(d_segment(x, y, 40, 48, 40, 58), d_segment(x, y, 50, 50, 50, 60)) - 1.6, NAVY, alpha=0.5)
    return cv


def tap_rings():
    cv = Canvas(140, 140)
    for r, a, w in ((62, 0.25, 3), (46, 0.5, 4)):
        cv.fill(lambda x, y, r=r, w=w: abs(d_circle(x, y, 70, 70, r)) - w, WHITE, alpha=a)
    cv.fill(lambda x, y: d_circle(x, y, 70, 70, 26), vgrad(ORANGE[0], ORANGE[1], 44, 96))
    cv.fill(lambda x, y: d_circle(x, y, 62, 62, 7), WHITE, alpha=0.6)
    return cv


def envelope():
    cv = Canvas(120, 90)
    cv.fill(lambda x, y: d_rrect(x, y, 60, 48, 54, 38, 10), (0, 0, 0), alpha=0.12, soft=3)
    icon_envelope(cv, 60, 44, 104, 72, BLUE[1], WHITE)
    return cv


def flat_rrect(w, h, r, color, alpha=1.0, inset=0):
    cv = Canvas(w, h)
    cv.fill(lambda x, y: d_rrect(x, y, w / 2, h / 2, w / 2 - inset, h / 2 - inset, r), color, alpha=alpha)
    return cv


def list_well(w, h):
    cv = Canvas(w, h)
    cv.fill(lambda x, y: d_rrect(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 22), (226, 230, 245))
    cv.fill(lambda x, y: d_rrect(x, y, w / 2, h / 2 + 2, w / 2 - 4, h / 2 - 5, 19), (236, 239, 250))
    return cv


def banner_strip():
    cv = Canvas(8, 70)
    cv.fill(lambda x, y: -1, vgrad((24, 26, 60), (14, 14, 36), 0, 70))
    cv.fill(lambda x, y: y - 2, (94, 234, 212), alpha=0.6)
    return cv


def slide_placeholder():
    cv = Canvas(360, 255)
    cv.fill(lambda x, y: -1, vgrad((60, 72, 160), (110, 50, 150), 0, 255))
    for cx, cy, r in ((110, 150, 60), (250, 90, 36)):
        cv.fill(lambda x, y, cx=cx, cy=cy, r=r: abs(d_circle(x, y, cx, cy, r)) - 6, WHITE, alpha=0.5)
    return cv


def cube(size, colors):
    cv = Canvas(size, size)
    candy(cv, 4, 4, size - 8, size - 8, 20, colors, lip=8)
    return cv


def shadow(w, h, r):
    cv = Canvas(w, h)
    cv.fill(lambda x, y: d_rrect(x, y, w / 2, h / 2, w / 2 - 8, h / 2 - 8, r), (0, 0, 0), alpha=0.3, soft=6)
    return cv


def select_ring(size):
    cv = Canvas(size, size)
    cv.fill(lambda x, y: abs(d_rrect(x, y, size / 2, size / 2, size / 2 - 5, size / 2 - 5, 28)) - 4, (94, 234, 212))
    return cv


def main():
    home = os.path.join(ROOT, "Home")
    pics = {
        "bg": backdrop(), "orbits": orbits(), "logo": logo(), "play": play_button(),
        "panelL": panel(840, 600), "panelM": panel(720, 500), "panelS": panel(600, 360),
        "pillGreen": pill(300, 96, GREEN), "pillOrange": pill(300, 96, ORANGE), "pillBlue": pill(300, 96, BLUE),
        "pillGrey": pill(280, 72, GREY),
        "btnSet": icon_button(icon_gear), "btnAD": icon_button(icon_video, colors=ORANGE, ink=WHITE),
        "btnSound": icon_button(icon_speaker), "btnShake": icon_button(icon_phone_shake), "slash": slash(),
        "btnReplay": icon_button(icon_replay, colors=BLUE, ink=WHITE),
        "close": close_button(), "starOff": star(False), "starOn": star(True),
        "heart": heart(44), "heartBroken": broken_heart(), "burst": burst(),
        "video": white_icon(icon_video, 52, 40, 44), "skip": white_icon(icon_chevrons, 44, 40, 40),
        "next": white_icon(icon_arrow, 52, 44, 44), "hand": hand(), "tap": tap_rings(), "mail": envelope(),
        "listWell": list_well(340, 212), "rowMark": flat_rrect(320, 64, 20, TEAL, alpha=0.28),
        "pillDark": flat_rrect(440, 64, 32, (12, 10, 40), alpha=0.55),
    }
    for name, cv in pics.items():
        cv.save(home, name)
    preload = os.path.join(ROOT, "Preload")
    pre = {
        "bg": backdrop(), "orbits": pics["orbits"], "logo": pics["logo"], "banner": banner_strip(),
        "rect": pill(240, 80, BLUE), "pop": pill(300, 96, GREEN), "cube": cube(120, ORANGE),
        "circle": round_button(120, GREEN), "shadow": shadow(120, 120, 26), "shadowRound": shadow(120, 120, 56),
        "slide": slide_placeholder(), "themeItem": cube(150, BLUE), "themeRing": select_ring(160),
        "arrowLast": icon_button(lambda cv, x, y, s, c: icon_arrow_left(cv, x, y, s, c), size=80),
        "arrowNext": icon_button(icon_arrow, size=80),
    }
    for name, cv in pre.items():
        cv.save(preload, name)
    print("wrote", home, "and", preload)


def icon_arrow_left(cv, cx, cy, s, color):
    mirror = Canvas(cv.w, cv.h)
    icon_arrow(mirror, cv.w - cx, cy, s, color)
    for y in range(cv.h):
        for x in range(cv.w):
            j = (y * cv.w + (cv.w - 1 - x)) * 4
            a = mirror.px[j + 3] / 255.0
            if a > 0:
                cv.blend((y * cv.w + x) * 4, mirror.px[j:j + 3], a)


if __name__ == "__main__":
    main()
