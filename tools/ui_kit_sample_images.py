#!/usr/bin/env python3
"""Writes the images of the UI kit's sample package (resources/UI/KitSample/*.png).

Plain RGBA PNGs drawn from formulas, so the package needs no outside art:
  logo.png    128 x 128  a ring in two colours on transparent
  button.png  200 x 64   a rounded orange bar with a lighter top half
  row.png     300 x 56   a dark blue row with a light rule at its bottom
Run from the repository root: python3 tools/ui_kit_sample_images.py
"""
import math
import os

from pnglite import write_png_fn as write_png

OUT = os.path.join(os.path.dirname(__file__), "..", "resources", "UI", "KitSample")


def logo(x, y):
    d = math.hypot(x - 63.5, y - 63.5)
    if d > 62 or d < 34:
        return (0, 0, 0, 0)
    t = (math.atan2(y - 63.5, x - 63.5) + math.pi) / (2 * math.pi)
    return (60 + 180 * t, 200 - 120 * t, 255 - 60 * t, 255)


def rounded(x, y, w, h, r):
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return math.hypot(x - cx, y - cy) <= r


def button(x, y):
    if not rounded(x, y, 200, 64, 18):
        return (0, 0, 0, 0)
    light = 40 if y < 32 else 0
    return (230 + light * 0.6, 120 + light, 40 + light, 255)


def row(x, y):
    if y >= 53:
        return (120, 160, 210, 255)
    return (36, 58, 92, 255)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "logo.png"), 128, 128, logo)
    write_png(os.path.join(OUT, "button.png"), 200, 64, button)
    write_png(os.path.join(OUT, "row.png"), 300, 56, row)
    print("wrote", os.path.normpath(OUT))
