#!/usr/bin/env python3
"""Renders every picture of the game from its SVG source under tools/art/.

The SVG files are the art: edit them in Inkscape (or any text editor) and run this again. Each
is rendered anti-aliased by librsvg (rsvg-convert, Debian's librsvg2-bin) at twice the size the
game shows it on a 640-high interface or at about 267 screen pixels per world unit, so it stays
sharp on high-DPI screens; rendering is deterministic, so a rerun gives byte-identical files.

  tools/art/sprites/*.svg  ->  resources/Sprites/*.png, resources/Sprites/sprites.json,
                               resources/Anim/bounceBoard.json
  tools/art/ui/*.svg       ->  resources/UI/Home/*.png, resources/UI/Preload/*.png
  tools/art/kit/*.svg      ->  resources/UI/KitSample/*.png (the UI kit's sample package)
  tools/art/icon/tangent.svg   the application icon, drawn at build time (--icon)

Usage:
  python3 tools/render_art.py                 # every sprite and UI picture
  python3 tools/render_art.py --only heart    # the outputs whose name is heart
  python3 tools/render_art.py --icon OUT_DIR [SIZE ...]   # OUT_DIR/<N>x<N>/apps/tangent.png
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ART = os.path.join(ROOT, "tools", "art")
RESOURCES = os.path.join(ROOT, "resources")
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)  # the hicolor theme's usual application sizes

CIRCLES = {
    "d4_6": (160, "circles of diameter 4, 6 (and 7): coral, plain ring"),
    "d8": (224, "circles of diameter 8: amber, 2 marks"),
    "d10_12": (320, "circles of diameter 10 and 12: mint, 3 marks"),
    "d14": (384, "circles of diameter 14: sky blue, 4 marks"),
    "d16": (448, "circles of diameter 16: lavender, 5 marks"),
    "d20_30": (768, "circles of diameter 20, 25 and 30: pink, 6 marks"),
    "dia14": (384, "circles whose diameter has no sprite of its own (the lookup's fallback name): pale silver"),
}


def sprite_table():
    """name -> (width px, height px, pixels per unit, pivot (0..1 from the bottom left), purpose).
    The source is tools/art/sprites/<name>.svg."""
    t = {name: (px, px, px, (0.5, 0.5), purpose) for name, (px, purpose) in CIRCLES.items()}
    for kind in ("red", "yellow", "green"):
        # 4 units across at scale 1: the ball's collider is the middle unit; the picture's solid
        # ball with its outline is 2.6 units and its glow fills the rest, so the 0.05 ball reads
        # at a glance on any circle.
        t[f"ball_{kind}"] = (160, 160, 40, (0.5, 0.5), f"the ball of type {kind.upper()}")
    for k, what in enumerate(("at rest", "pressed down by the ball", "springing up, lit", "settling")):
        t[f"bounce_board_{k}"] = (192, 48, 640, (0.5, 0.5), f"bounce board frame {k}: {what}")
    t["path_middle"] = (42, 160, 700, (0.5, 0.0), "path board middle piece: stretch along its local y from the board's origin")
    t["path_end"] = (64, 64, 700, (0.5, 0.5), "path board end piece (also fits the start)")
    t["end_line"] = (64, 960, 400, (0.5, 0.5), "the finish line the ball passes through")
    t["heart"] = (96, 96, 600, (0.5, 0.5), "heart pick-up")
    t["ground"] = (400, 280, 200, (0.5, 0.5),
                   "the ground line (the pivot) with its spikes, and the red death line 0.5 above it; tiles every 2 units")
    t["circle_highlight"] = (640, 640, 512, (0.5, 0.5),
                             "highlight on the circle that caught the ball; scale it like the circle")
    t["fx_shard"] = (64, 64, 64, (0.5, 0.5), "death effect particle")
    t["fx_dust"] = (64, 64, 64, (0.5, 0.5), "ground-hit effect particle")
    t["fx_spark"] = (64, 64, 64, (0.5, 0.5), "pass effect particle")
    t["fx_ring"] = (128, 128, 128, (0.5, 0.5), "shock ring for the death, capture and pass bursts")
    t["fx_flash"] = (128, 128, 128, (0.5, 0.5), "flash of light at a death or a pass (white: tint it)")
    return t


# Home's pictures in design units (the sizes Home.xml gives them); Preload's window opens before
# Home is loaded, so it has its own copies of what it shows.
UI_HOME = {
    "backdrop": (1136, 639), "logo": (240, 240), "play": (220, 220),
    "panelL": (840, 600), "panelM": (720, 500), "panelS": (600, 360),
    "pillGreen": (300, 96), "pillOrange": (300, 96), "pillBlue": (300, 96), "pillGrey": (280, 72),
    "btnSet": (96, 96), "btnAD": (96, 96), "btnSound": (96, 96), "btnShake": (96, 96), "slash": (96, 96),
    "btnReplay": (96, 96), "close": (72, 72), "starOff": (88, 88), "starOn": (88, 88),
    "heart": (44, 44), "heartBroken": (140, 130), "burst": (280, 280),
    "video": (52, 40), "skip": (44, 40), "next": (52, 44), "hand": (72, 96), "tap": (96, 96), "mail": (120, 90),
    "listWell": (340, 212), "rowMark": (320, 64), "pillDark": (440, 64),
}
# Preload output -> (source, design size).
UI_PRELOAD = {
    "bg": ("bg", (8, 640)), "orbits": ("orbits", (1136, 640)), "logo": ("logo", (240, 240)),
    "banner": ("banner", (8, 70)), "rect": ("rect", (240, 80)), "pop": ("pillGreen", (300, 96)),
    "cube": ("cube", (120, 120)), "circle": ("circle", (120, 120)), "shadow": ("shadow", (120, 120)),
    "shadowRound": ("shadowRound", (120, 120)), "slide": ("slide", (360, 255)),
    "themeItem": ("themeItem", (150, 150)), "themeRing": ("themeRing", (160, 160)),
    "arrowLast": ("arrowLast", (80, 80)), "arrowNext": ("arrowNext", (80, 80)),
}
# The UI kit's sample package, which its tests and benchmarks draw.
UI_KIT = {"logo": (128, 128), "button": (200, 64), "row": (300, 56)}
UI_SCALE = 2  # pixels per design unit
# The faint orbits behind the title fill the whole screen and are decoded during start-up (twice:
# Preload and Home); at one pixel per design unit they look the same and decode in a quarter
# of the time. Home's backdrop is the night gradient with the orbits already over it (its
# source lays bg.svg and orbits.svg as the screens did), so a frame stretches one opaque
# picture over the window instead of an opaque one and a blended one; it has the shape of a
# 16:9 screen, so a 16:9 window shows all of it without a pixel beyond its edges.
UI_SCALE_OF = {"orbits": 1, "backdrop": 1}


def bounce_board_controller():
    frames = [f"Sprites/bounce_board_{k}" for k in range(4)]
    return {
        "parameters": {"hit": "trigger", "idle": "bool"},
        "sprites": frames,
        "pixelsPerUnit": 640,
        "defaultState": "idle",
        "states": [
            {"name": "idle", "frames": [0], "loop": True},
            {"name": "hit", "frames": [1, 2, 3, 0], "fps": 16, "loop": False,
             "scale": [[0, 1, 1], [0.06, 1.06, 0.9], [0.16, 0.97, 1.08], [0.25, 1, 1]],
             "next": "idle"},
        ],
        "transitions": [{"from": "any", "to": "hit", "trigger": "hit"}],
    }


def rsvg():
    tool = shutil.which("rsvg-convert")
    if not tool:
        sys.exit("render_art: rsvg-convert is missing; install librsvg2-bin (./dev deps does)")
    return tool


def render(tool, source, out, w, h):
    if not os.path.isfile(source):
        sys.exit(f"render_art: no source {os.path.relpath(source, ROOT)} for {os.path.relpath(out, ROOT)}")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    result = subprocess.run([tool, "--format=png", f"--width={w}", f"--height={h}", "--output", out, source],
                            capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"render_art: {os.path.relpath(source, ROOT)}: {result.stderr.strip() or 'rsvg-convert failed'}")


def write_json(path, data, **kw):
    with open(path, "w") as f:
        json.dump(data, f, indent=1, **kw)
        f.write("\n")


def render_icon(tool, out_dir, sizes):
    for n in sizes:
        render(tool, os.path.join(ART, "icon", "tangent.svg"), os.path.join(out_dir, f"{n}x{n}", "apps", "tangent.png"), n, n)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--only", help="render only the outputs of this name")
    ap.add_argument("--icon", metavar="OUT_DIR", help="render the application icon into OUT_DIR instead")
    ap.add_argument("sizes", nargs="*", type=int, help="icon sizes (with --icon)")
    args = ap.parse_args()
    tool = rsvg()
    if args.icon:
        render_icon(tool, args.icon, args.sizes or ICON_SIZES)
        return
    wanted = lambda name: not args.only or name == args.only

    manifest = {}
    for name, (w, h, ppu, pivot, purpose) in sprite_table().items():
        manifest[name] = {"width": w, "height": h, "pixelsPerUnit": ppu, "pivot": list(pivot), "purpose": purpose}
        if wanted(name):
            render(tool, os.path.join(ART, "sprites", name + ".svg"), os.path.join(RESOURCES, "Sprites", name + ".png"), w, h)
    write_json(os.path.join(RESOURCES, "Sprites", "sprites.json"), manifest, sort_keys=True)
    write_json(os.path.join(RESOURCES, "Anim", "bounceBoard.json"), bounce_board_controller())

    for name, (w, h) in UI_HOME.items():
        if wanted(name):
            k = UI_SCALE_OF.get(name, UI_SCALE)
            render(tool, os.path.join(ART, "ui", name + ".svg"), os.path.join(RESOURCES, "UI", "Home", name + ".png"), w * k, h * k)
    for name, (source, (w, h)) in UI_PRELOAD.items():
        if wanted(name):
            k = UI_SCALE_OF.get(source, UI_SCALE)
            render(tool, os.path.join(ART, "ui", source + ".svg"), os.path.join(RESOURCES, "UI", "Preload", name + ".png"), w * k, h * k)
    for name, (w, h) in UI_KIT.items():
        if wanted(name):
            render(tool, os.path.join(ART, "kit", name + ".svg"), os.path.join(RESOURCES, "UI", "KitSample", name + ".png"),
                   w * UI_SCALE, h * UI_SCALE)


if __name__ == "__main__":
    main()
