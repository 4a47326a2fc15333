#!/usr/bin/env python3
"""Composes the gameplay sprites of resources/Sprites/ into one PNG for looking at.

The top part is a 1280 x 720 mock of play, drawn from the committed files at the size the
game gives them (world sizes from the manifest, an orthographic camera of half-height
--ortho units) over the camera's background: circles of every class (one spent), the ball on
its orbit with a trail, the highlight, a link line, bounce boards, a path board, a heart, the
ground, the end line and the three effects. Below it every sprite is shown on its own, at
most 200 pixels across, in manifest order.

Run: python3 tools/contact_sheet.py [--out build/contact_sheet.png] [--ortho 1.8]
The sheet is for review, not a packaged resource, so it belongs under build/.
"""
import argparse
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pnglite import read_png, write_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SPRITES = os.path.join(ROOT, "resources", "Sprites")
BACKGROUND = (0x31 / 255, 0x4D / 255, 0x79 / 255)


class Image:
    """A premultiplied float RGBA image with a mip chain for smooth downscaling."""

    def __init__(self, w, h, px):
        self.levels = [(w, h, px)]
        while w > 1 and h > 1:
            nw, nh = w // 2, h // 2
            src = self.levels[-1][2]
            dst = [0.0] * (nw * nh * 4)
            for y in range(nh):
                for x in range(nw):
                    o = (y * nw + x) * 4
                    for dy in (0, 1):
                        for dx in (0, 1):
                            i = ((2 * y + dy) * w + 2 * x + dx) * 4
                            for c in range(4):
                                dst[o + c] += src[i + c] * 0.25
            w, h = nw, nh
            self.levels.append((w, h, dst))

    @staticmethod
    def load(name):
        w, h, raw = read_png(os.path.join(SPRITES, name + ".png"))
        px = [0.0] * (w * h * 4)
        for i in range(0, len(raw), 4):
            a = raw[i + 3] / 255.0
            px[i] = raw[i] / 255.0 * a
            px[i + 1] = raw[i + 1] / 255.0 * a
            px[i + 2] = raw[i + 2] / 255.0 * a
            px[i + 3] = a
        return Image(w, h, px)

    def sample(self, level, u, v):
        """Bilinear sample at texel coordinates of level 0 (u right, v down)."""
        w, h, px = self.levels[level]
        f = 1 << level
        x, y = u / f - 0.5, v / f - 0.5
        x0, y0 = math.floor(x), math.floor(y)
        tx, ty = x - x0, y - y0
        out = [0.0, 0.0, 0.0, 0.0]
        for yy, wy in ((y0, 1 - ty), (y0 + 1, ty)):
            if yy < 0 or yy >= h or wy == 0:
                continue
            for xx, wx in ((x0, 1 - tx), (x0 + 1, tx)):
                if xx < 0 or xx >= w or wx == 0:
                    continue
                i = (yy * w + xx) * 4
                k = wx * wy
                out[0] += px[i] * k
                out[1] += px[i + 1] * k
                out[2] += px[i + 2] * k
                out[3] += px[i + 3] * k
        return out


class Sheet:
    def __init__(self, w, h, colour):
        self.w, self.h = w, h
        self.px = [c for _ in range(w * h) for c in (colour[0], colour[1], colour[2], 1.0)]

    def draw(self, img, cx, cy, sw, sh, pivot=(0.5, 0.5), angle=0.0, tint=(1, 1, 1, 1)):
        """Draws img so that it is sw x sh pixels, its pivot at (cx, cy) (y down), turned
        counter-clockwise by `angle` degrees, its colour multiplied by tint."""
        w0, h0, _ = img.levels[0]
        scale = min(sw / w0, sh / h0)
        level = 0
        while level + 1 < len(img.levels) and scale <= 0.5 ** (level + 1):
            level += 1
        ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        # corners in sprite space (pixels from the pivot, y up), rotated into sheet space
        px0, py0 = -pivot[0] * sw, -pivot[1] * sh
        corners = [(px0, py0), (px0 + sw, py0), (px0, py0 + sh), (px0 + sw, py0 + sh)]
        xs = [cx + a * ca - b * sa for a, b in corners]
        ys = [cy - (a * sa + b * ca) for a, b in corners]
        x0, x1 = max(0, int(min(xs)) - 1), min(self.w, int(max(xs)) + 2)
        y0, y1 = max(0, int(min(ys)) - 1), min(self.h, int(max(ys)) + 2)
        px = self.px
        for y in range(y0, y1):
            for x in range(x0, x1):
                dx, dy = x + 0.5 - cx, cy - (y + 0.5)
                a = dx * ca + dy * sa    # back into sprite space
                b = -dx * sa + dy * ca
                u = (a - px0) / sw * w0
                v = (1 - (b - py0) / sh) * h0
                if u < -1 or v < -1 or u > w0 + 1 or v > h0 + 1:
                    continue
                s = img.sample(level, u, v)
                al = s[3] * tint[3]
                if al <= 0:
                    continue
                i = (y * self.w + x) * 4
                k = 1 - al
                px[i] = s[0] * tint[0] * tint[3] + px[i] * k
                px[i + 1] = s[1] * tint[1] * tint[3] + px[i + 1] * k
                px[i + 2] = s[2] * tint[2] * tint[3] + px[i + 2] * k

    def disc(self, cx, cy, r, colour, alpha):
        for y in range(max(0, int(cy - r - 2)), min(self.h, int(cy + r + 3))):
            for x in range(max(0, int(cx - r - 2)), min(self.w, int(cx + r + 3))):
                a = max(0.0, min(1.0, r + 0.5 - math.hypot(x + 0.5 - cx, y + 0.5 - cy))) * alpha
                if a > 0:
                    i = (y * self.w + x) * 4
                    for c in range(3):
                        self.px[i + c] = colour[c] * a + self.px[i + c] * (1 - a)

    def line(self, pts, width, colour, alphas):
        for (ax, ay), (bx, by), al in zip(pts, pts[1:], alphas):
            n = max(1, int(math.hypot(bx - ax, by - ay) / 1.5))
            for k in range(n):
                t = k / n
                self.disc(ax + (bx - ax) * t, ay + (by - ay) * t, width / 2, colour, al)

    def rgba(self):
        out = bytearray(self.w * self.h * 4)
        for i in range(0, len(self.px), 4):
            out[i] = int(max(0, min(1, self.px[i])) * 255 + 0.5)
            out[i + 1] = int(max(0, min(1, self.px[i + 1])) * 255 + 0.5)
            out[i + 2] = int(max(0, min(1, self.px[i + 2])) * 255 + 0.5)
            out[i + 3] = 255
        return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "contact_sheet.png"))
    ap.add_argument("--ortho", type=float, default=1.8, help="camera half-height in world units")
    args = ap.parse_args()
    with open(os.path.join(SPRITES, "sprites.json")) as f:
        manifest = json.load(f)
    images = {name: Image.load(name) for name in manifest}

    grid_rows = 3
    sheet = Sheet(1280, 720 + grid_rows * 230 + 20, BACKGROUND)
    # a darker band under the grid tells the sprites' own edges from the play view

    ppw = 360 / args.ortho  # screen pixels per world unit
    cam = (1.5, 0.0)        # camera centre in world units

    def at(x, y):
        return 640 + (x - cam[0]) * ppw, 360 - (y - cam[1]) * ppw

    def put(name, x, y, scale=1.0, angle=0.0, tint=(1, 1, 1, 1), sx=None, sy=None):
        m = manifest[name]
        wx, wy = m["width"] / m["pixelsPerUnit"], m["height"] / m["pixelsPerUnit"]
        px, py = at(x, y)
        sheet.draw(images[name], px, py, wx * ppw * (sx or scale), wy * ppw * (sy or scale),
                   tuple(m["pivot"]), angle, tint)

    put("ground", cam[0], -1.5, sx=4.0, sy=1.0)
    # circles along a level: (sprite, diameter, x, y, alpha); the first three are spent
    circles = [("d20_30", 25, -0.75, 0.1, 0.3), ("d4_6", 6, -0.05, 0.75, 0.3), ("d10_12", 12, 0.55, 0.25, 0.3),
               ("d8", 8, 1.35, 0.95, 0.7), ("d14", 14, 2.05, 0.15, 0.7), ("d16", 16, 3.25, 0.85, 0.7),
               ("dia14", 18, 3.55, -0.5, 0.7)]
    for name, diam, x, y, alpha in circles:
        put(name, x, y, scale=diam * 0.05, tint=(1, 1, 1, alpha))
    # the link line from the big spent circle over the small one to the one that caught the ball
    pts = [at(x, y) for _, _, x, y, _ in circles[:3]]
    sheet.line(pts, 4, (1, 1, 1), [0.6, 0.6])
    # the ball on the third circle, its trail behind it, the highlight on that circle
    cx, cy, diam = 0.55, 0.25, 12
    put("circle_highlight", cx, cy, scale=diam * 0.05, tint=(1, 1, 1, 0.8))
    rr = (diam * 0.05 + 0.05) / 2
    head = 60
    trail = []
    for k in range(30):
        a = math.radians(head - k * 6)
        trail.append(at(cx + rr * math.cos(a), cy + rr * math.sin(a)))
    for k in range(len(trail) - 1):
        f = 1 - k / len(trail)
        sheet.line(trail[k:k + 2], max(1.0, (0.005 + 0.02 * f) * ppw), (1, 0.75, 0.78), [0.85 * f])
    put("ball_red", cx + rr * math.cos(math.radians(head)), cy + rr * math.sin(math.radians(head)), scale=0.05)
    # a yellow ball in flight with its trail
    fl = [(1.45 + 0.06 * k, 1.55 - 0.004 * k * k) for k in range(14)]
    for k in range(len(fl) - 1):
        f = k / len(fl)
        sheet.line([at(*fl[k]), at(*fl[k + 1])], max(1.0, (0.005 + 0.02 * f) * ppw), (1, 0.93, 0.6), [0.85 * f])
    put("ball_yellow", *fl[-1], scale=0.05 * 1.05)
    # bounce boards laid along a stroke, the middle one mid-hit under a green ball
    for k, (x, y, ang) in enumerate([(0.95, -0.85, 10), (1.25, -0.8, 10), (1.55, -0.75, 10)]):
        put(f"bounce_board_{2 if k == 1 else 0}", x, y, angle=ang)
    put("ball_green", 1.25, -0.7, scale=0.05 * 1.1)
    # a path board, turned, 0.9 long: middle stretched, end pieces at both ends
    bx, by, ang, length = 2.55, -1.3, -65, 0.9
    put("path_middle", bx, by, angle=ang, sx=1.0, sy=length / 0.2286)
    put("path_end", bx, by, angle=ang)
    put("path_end", bx - math.sin(math.radians(ang)) * length, by + math.cos(math.radians(ang)) * length, angle=ang)
    put("heart", 2.55, 1.35)
    put("end_line", 4.3, 0.3)
    rnd = random.Random(4)
    # the pass burst at the end line, shards of a death near the bottom, dust on the ground
    put("fx_ring", 4.3, 0.7, scale=0.4, tint=(1, 0.9, 0.5, 0.6))
    for _ in range(14):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0.05, 0.32)
        put("fx_spark", 4.3 + d * math.cos(a), 0.7 + d * math.sin(a), scale=rnd.uniform(0.05, 0.1))
    put("fx_ring", -0.2, -1.0, scale=0.3, tint=(1, 0.6, 0.55, 0.5))
    for _ in range(10):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0.04, 0.22)
        put("fx_shard", -0.2 + d * math.cos(a), -1.0 + d * math.sin(a), scale=rnd.uniform(0.035, 0.07),
            angle=rnd.uniform(0, 360))
    for _ in range(9):
        put("fx_dust", rnd.uniform(-0.6, 0.2), -1.5 + rnd.uniform(0.0, 0.12), scale=rnd.uniform(0.06, 0.12),
            tint=(1, 1, 1, 0.7))
    # the play view ends at 720 pixels
    for i in range(720 * 1280 * 4, len(sheet.px), 4):
        sheet.px[i:i + 3] = BACKGROUND

    # every sprite on its own
    names = list(manifest)
    per_row = math.ceil(len(names) / grid_rows)
    cell = 1280 / per_row
    for k, name in enumerate(names):
        m = manifest[name]
        w, h = m["width"], m["height"]
        f = min(1.0, (cell - 12) / w, 200 / h)
        x = cell * (k % per_row) + cell / 2
        y = 730 + (k // per_row) * 230 + 110
        sheet.draw(images[name], x, y, w * f, h * f)

    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    write_png(args.out, sheet.w, sheet.h, sheet.rgba())
    print("wrote", args.out)


if __name__ == "__main__":
    main()
