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

    python3 tools/maps/make_maps.py            # writes the maps
"""
import json
import math
import os
import random
import struct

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


# Per map: number of hops, diameter range, speed range, release angles (degrees on the orbit,
# -90 is the bottom: a flat throw to the right), flight time range (s), board kinds.
def plan(n):
    k = (n - 1) / 17.0  # 0 for map 1, 1 for map 18
    return {
        "hops": int(round(8 + k * 30)),
        "diam": (16, 20) if n == 1 else (max(6, int(14 - 8 * k)), max(10, int(20 - 8 * k))),
        "speed": (6, 7) if n == 1 else (6, 8 + int(2 * k)),
        "angles": (-60, -25) if n < 4 else (-70, -15),
        "extra": (0.0, 0.1) if n == 1 else (0.05 + 0.2 * k, 0.15 + 0.45 * k),  # s of flight past the first clear point
        "bounce": n >= 4,
        "path": n >= 7,
    }


SIZES = [4, 6, 8, 10, 12, 14, 16, 20, 25, 30]


# Seeds whose layouts the level checker proved (a layout it refuses gets another seed).
SEEDS = {}


def make(n):
    rnd = random.Random(SEEDS.get(n, 1000 + n))
    p = plan(n)
    objs = []
    first_d = 20 if n == 1 else rnd.choice([s for s in SIZES if p["diam"][0] <= s <= max(p["diam"][1], 16)] or [16])
    cx, cy = -1.2, 0.3
    first_speed = rnd.randint(*p["speed"])
    objs.append({"id": 0, "x": cx, "y": cy + first_d * 0.025 + 0.8, "typeValue": 1, "scale": 1.0, "typeName": "Ball"})
    circles = [(cx, cy, first_d, first_speed)]
    for _ in range(p["hops"]):
        x, y, d, s = circles[-1]
        placed = None
        for _try in range(400):
            # Low in the field, throws go up; high in it, they may go flat.
            lo, hi = p["angles"]
            ang = rnd.uniform(-50, -15) if y < 0.2 else rnd.uniform(lo, hi)
            nd = rnd.choice([v for v in SIZES if p["diam"][0] <= v <= p["diam"][1]])
            clear = (d + nd) * 0.025 + BALL + 0.12  # orbits never touch another circle
            # Along the flight, the first moment it is clear of this circle, then a little more
            # flight for a wider gap on harder maps.
            t = 0.02
            while t < 4 and math.hypot(*(a - b for a, b in zip(flight(x, y, d, s, ang, t), (x, y)))) < clear:
                t += 0.02
            t += rnd.uniform(*p["extra"])
            nx, ny = flight(x, y, d, s, ang, t)
            if not (-0.5 <= ny <= 1.6) or nx <= x:
                continue
            if any(math.hypot(nx - cx2, ny - cy2) < (d2 + nd) * 0.025 + BALL + 0.12 for cx2, cy2, d2, _ in circles):
                continue
            placed = (nx, ny, nd, rnd.randint(*p["speed"]))
            break
        if placed is None:
            raise SystemExit("map%d: no room for circle %d; change the plan or the seed" % (n, len(circles) + 1))
        circles.append(placed)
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


def main():
    os.makedirs(OUT, exist_ok=True)
    for n in range(1, 19):
        m = make(n)
        with open(os.path.join(OUT, "map%d.json" % n), "w", encoding="utf-8") as f:
            f.write(json.dumps(m, ensure_ascii=False, separators=(",", ":")) + "\n")
        print("map%d: %d circles, end at %.1f" % (n, sum(o["typeName"] == "Circle" for o in m["mobjList"]), m["endx"]))


if __name__ == "__main__":
    main()
