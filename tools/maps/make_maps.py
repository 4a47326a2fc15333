#!/usr/bin/env python3
"""Makes the 18 packaged maps, resources/StageData/map1..map18.json.

Each map is a chain of circles laid along real release flights: from a circle, a ball
released at a chosen angle of its orbit flies a parabola (speed class x 0.005 x 30 units per
second along the tangent, a pull of 0.8 units/s^2 down), and the next circle is put where
that flight passes. The chosen angle and the size of the next circle set how wide the
release window is, so the curve of difficulty is a curve of sizes, speeds, gaps and angles.
Boards come in gradually, off the planned flights: a bounce board is first a safety floor
under a wide gap, a path board a rail that turns a low flight back up. The level checker
(tools/level_checker) proves every map passable with the real game code; run it after this.

    python3 tools/maps/make_maps.py              # writes the maps from the committed seeds
    python3 tools/maps/make_maps.py --search [N]  # finds seeds that keep the curve (needs ./dev build)

The curve: by the checker, every map passable with release windows of at least 5 frames on
maps 1-5 and 4 after, difficulty climbing from map to map, and 15-60 s on the easiest route
(`level_checker --curve` checks it and draws it).
"""
import concurrent.futures
import json
import math
import os
import random
import re
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "resources", "StageData")
G = 0.8          # the pull, units/s^2
BALL = 0.05      # ball size, units


def f32(v):
    """The value as a 32-bit float reads back, written with the fewest digits."""
    v = struct.unpack("f", struct.pack("f", v))[0]
    for digits in range(1, 10):
        s = "%.*g" % (digits, v)
        if struct.unpack("f", struct.pack("f", float(s)))[0] == v:
            return float(s)
    return v


def flight(cx, cy, diam, speed, angle_deg, t):
    r = (diam * 0.05 + BALL) / 2
    a = math.radians(angle_deg)
    px, py = cx + r * math.cos(a), cy + r * math.sin(a)
    v = speed * 0.005 * 30
    vx, vy = -math.sin(a) * v, math.cos(a) * v
    return px + vx * t, py + vy * t - G / 2 * t * t


SIZES = [4, 6, 8, 10, 12, 14, 16, 20, 25, 30]
DEATH_Y = -1.0   # a ball below this loses a life
FRAME = 1 / 60.0


def orbit_radius(diam):
    return (diam * 0.05 + BALL) / 2


def frames_per_radian(diam, speed):
    """Frames the orbit takes to turn one radian: the turn per frame is the line speed over the
    radius, per 1/30 s, at 60 frames a second."""
    return 1 / (speed * 0.005 / orbit_radius(diam) * FRAME / 0.0333)


def first_touch(circles, k, angle_deg, endx=None):
    """Where a release from circle k at angle_deg first ends: the index of the circle it
    touches, "end" across the end line, or None for a lost life (below the death height, or
    flying on past the last circle's reach)."""
    x0, y0, d0, s0 = circles[k]
    reach = [(i, c) for i, c in enumerate(circles) if i != k and c[0] > x0 - 0.2]
    t = 0.0
    while t < 4:
        t += 1 / 120.0
        x, y = flight(x0, y0, d0, s0, angle_deg, t)
        if y < DEATH_Y:
            return None
        if endx is not None and x >= endx - 0.06:
            return "end"
        for i, (cx, cy, d, _) in reach:
            if (x - cx) ** 2 + (y - cy) ** 2 < (d * 0.025 + BALL / 2) ** 2:
                return i
    return None


def window(circles, k, target, angle_deg, endx=None):
    """The release window around angle_deg that leads from circle k to target, in frames:
    the run of orbit angles, a quarter of a degree apart, whose flights touch target first."""
    if first_touch(circles, k, angle_deg, endx) != target:
        return 0.0
    step = 0.25
    lo = hi = angle_deg
    while lo > angle_deg - 90 and first_touch(circles, k, lo - step, endx) == target:
        lo -= step
    while hi < angle_deg + 90 and first_touch(circles, k, hi + step, endx) == target:
        hi += step
    _, _, d, sp = circles[k]
    return math.radians(hi - lo + step) * frames_per_radian(d, sp)


# Per map: hops, diameter and speed ranges, release angles (degrees on the orbit; -90 is the
# bottom, a flat throw to the right), and the band of release windows (frames) every hop of
# the planned route keeps. Later maps take more hops through narrower windows, so the
# checker's difficulty (a tap costs 1 + 20 / its window) climbs with the map number; no window
# is left under 4 frames, and the first five maps keep theirs wider still.
def plan(n):
    k = (n - 1) / 17.0  # 0 for map 1, 1 for map 18
    return {
        "hops": int(round(7 + k * 20)),
        "diam": (14, 20) if n <= 2 else (max(8, int(14 - 6 * k)), max(12, int(20 - 6 * k))),
        "speed": (6, 7) if n <= 2 else (6, 7 + int(round(2 * k))),
        "angles": (-60, -25) if n < 4 else (-70, -15),
        "band": (7.0 if n <= 5 else 6.0, 40 - 30 * k),
        "bounce": n >= 4,
        "path": n >= 7,
    }


# Seeds whose layouts the level checker proved to keep the curve (found by --search).
SEEDS = {1: 12001, 2: 9002, 3: 10003, 4: 13004, 5: 8005, 6: 2006, 7: 15007, 8: 15008, 9: 6009, 10: 6010, 11: 12011, 12: 11012, 13: 16013, 14: 7014, 15: 6015, 16: 10016, 17: 10017, 18: 10018}

# What --search asks of a layout beyond the curve's own rules: windows and length with a
# margin, and a difficulty at least STEP over the map before (so the curve cannot dip).
WINDOW_FLOOR = {True: 5.3, False: 4.3}  # frames, for maps 1-5 and for the others
LENGTH = (16.0, 58.0)                    # seconds on the easiest route
STEP = 1.0                               # difficulty


def make(n, seed=None):
    rnd = random.Random(seed if seed is not None else SEEDS.get(n, 1000 + n))
    p = plan(n)
    objs = []
    first_d = rnd.choice([s for s in SIZES if max(p["diam"][0], 14) <= s <= max(p["diam"][1], 16)])
    cx, cy = -1.2, 0.3
    first_speed = rnd.randint(*p["speed"])
    objs.append({"id": 0, "x": cx, "y": cy + first_d * 0.025 + 0.8, "typeValue": 1, "scale": 1.0, "typeName": "Ball"})
    circles = [(cx, cy, first_d, first_speed)]
    lo_w, hi_w = p["band"]
    for _ in range(p["hops"]):
        x, y, d, s = circles[-1]
        placed = None
        for _try in range(300):
            # Low in the field, throws go up; high in it, they may go flat.
            lo, hi = p["angles"]
            ang = rnd.uniform(-40, -5) if y < 0.2 else rnd.uniform(lo, hi)
            nd = rnd.choice([v for v in SIZES if p["diam"][0] <= v <= p["diam"][1]])
            clear = (d + nd) * 0.025 + BALL + 0.12  # orbits never touch another circle
            # Along the flight, the first moment it is clear of this circle, then up to half
            # a second more for a wider gap.
            t = 0.02
            while t < 4 and math.hypot(*(a - b for a, b in zip(flight(x, y, d, s, ang, t), (x, y)))) < clear:
                t += 0.02
            t += rnd.uniform(0.0, 0.5)
            nx, ny = flight(x, y, d, s, ang, t)
            if not (-0.5 <= ny <= 1.6) or nx <= x:
                continue
            if any(math.hypot(nx - cx2, ny - cy2) < (d2 + nd) * 0.025 + BALL + 0.12 for cx2, cy2, d2, _ in circles):
                continue
            candidate = circles + [(nx, ny, nd, rnd.randint(*p["speed"]))]
            w = window(candidate, len(circles) - 1, len(circles), ang)
            if w < lo_w:
                continue
            # Within the band it is taken; over it, the narrowest seen so far is kept in case
            # no throw falls within the band.
            if placed is None or w < placed[0]:
                placed = (w, candidate[-1])
            if w <= hi_w:
                break
        if placed is None:
            raise SystemExit("map%d: no room for circle %d; change the plan or the seed" % (n, len(circles) + 1))
        circles.append(placed[1])
    for i, (x, y, d, s) in enumerate(circles):
        objs.append({"id": len(objs), "x": x, "y": y, "scale": float(d), "speed": float(s), "typeName": "Circle"})
    # Boards: a floor of bounce boards under some wide gaps, a rail under a few others, each
    # well below both circles so the planned flight passes over it.
    for i in range(1, len(circles)):
        (x0, y0, d0, _), (x1, y1, d1, _) = circles[i - 1], circles[i]
        gap = x1 - x0
        low = min(y0, y1) - 0.45
        if low < -0.85:
            continue
        if p["bounce"] and gap > 0.9 and rnd.random() < 0.35:
            mid = (x0 + x1) / 2
            for j in (-1, 0, 1):
                objs.append({"id": len(objs), "x": round(mid + j * 0.3, 2), "y": round(low, 2), "eAngleZ": 0.0, "typeName": "BounceBoard"})
        elif p["path"] and gap > 0.9 and rnd.random() < 0.25:
            objs.append({"id": len(objs), "x": round(x1 - 0.1, 2), "y": round(low, 2), "eAngleZ": 200.0,
                         "length": round(min(0.8, gap - 0.2), 2), "typeName": "PathBoard"})
    lx, ly, ld, _ = circles[-1]
    endx = lx + ld * 0.025 + 0.35
    full = []
    for o in objs:
        rec = {"id": o.get("id", 0), "x": f32(o.get("x", 0)), "y": f32(o.get("y", 0)), "z": 0.0,
               "eAngleZ": f32(o.get("eAngleZ", 0)), "scale": f32(o.get("scale", 0)), "length": f32(o.get("length", 0)),
               "typeValue": o.get("typeValue", 0), "speed": f32(o.get("speed", 0)), "typeName": o["typeName"]}
        full.append(rec)
    return {"mapId": n, "mapName": "未命名", "endx": f32(endx), "endy": 0.0, "mobjList": full}


def write(n, m, folder):
    with open(os.path.join(folder, "map%d.json" % n), "w", encoding="utf-8") as f:
        f.write(json.dumps(m, ensure_ascii=False, separators=(",", ":")) + "\n")


def checked(checker, n, seed):
    """The checker's verdict on map n laid with seed: (difficulty or None when a rule is
    broken, the checker's line)."""
    try:
        m = make(n, seed)
    except SystemExit as no_room:
        return None, str(no_room)
    with tempfile.TemporaryDirectory() as folder:
        write(n, m, folder)
        out = subprocess.run([checker, os.path.join(folder, "map%d.json" % n)], capture_output=True, text=True,
                             env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")).stdout
    line = out.strip().splitlines()[-1].split(": ", 1)[-1] if out.strip() else "no verdict"
    got = re.search(r"narrowest window ([\d.]+) frames, difficulty ([\d.]+), lasts ([\d.]+) s", line)
    if not got:
        return None, line
    w, d, secs = map(float, got.groups())
    return (d if w >= WINDOW_FLOOR[n <= 5] and LENGTH[0] <= secs <= LENGTH[1] else None), line


def search(checker, maps, tries):
    """Map by map, in order, tries seeds and keeps the one whose layout keeps the curve's
    rules with margin at the least difficulty that still climbs over the map before; prints
    the SEEDS to commit. A map not searched counts with its committed seed."""
    seeds = dict(SEEDS)
    previous = 0.0
    with concurrent.futures.ProcessPoolExecutor(max_workers=4) as pool:
        for n in range(1, 19):
            if n not in maps:
                d, line = checked(checker, n, seeds.get(n, 1000 + n))
                previous = d if d is not None else previous
                continue
            trial = [1000 * s + n for s in range(1, tries + 1)]
            fits = [(d, sd, line) for sd, (d, line) in zip(trial, pool.map(checked, [checker] * tries, [n] * tries, trial))
                    if d is not None and d >= previous + STEP]
            if not fits:
                print("map%d: no seed of %d keeps the curve over %.1f; change the plan" % (n, tries, previous), flush=True)
                continue
            d, seeds[n], line = min(fits)
            previous = d
            print("map%d: seed %d: %s" % (n, seeds[n], line), flush=True)
    print("SEEDS = %r" % dict(sorted(seeds.items())))


def main():
    args = sys.argv[1:]
    if args[:1] == ["--search"]:
        checker = os.path.join(ROOT, "build", "release", "tools", "level_checker", "level_checker")
        search(checker, [int(a) for a in args[1:]] or list(range(1, 19)), 16)
        return
    os.makedirs(OUT, exist_ok=True)
    for n in range(1, 19):
        m = make(n)
        write(n, m, OUT)
        print("map%d: %d circles, end at %.1f" % (n, sum(o["typeName"] == "Circle" for o in m["mobjList"]), m["endx"]))


if __name__ == "__main__":
    main()
