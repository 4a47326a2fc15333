#!/usr/bin/env python3
"""Reads PNGs with the standard library alone, for the package test.

  png_compare.py same A.png B.png            exit 0 when both hold the same pixels
  png_compare.py sizes DIR N...              exit 0 when DIR/<N>x<N>/apps/tangent.png is an
                                             N x N image for every N
Compares decoded pixels, not bytes: two encoders may pack the same image differently.
"""
import os
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}  # colour type → samples per pixel (8-bit, no palette)


def read_png(path):
    """(width, height, colour type, rows of bytes) of an 8-bit, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, bytearray(), None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError(f"{path}: no IHDR")
    w, h, depth, ctype, _, _, interlace = header
    if depth != 8 or ctype not in CHANNELS or interlace:
        raise ValueError(f"{path}: only 8-bit non-interlaced grey/RGB/RGBA is read here")
    bpp = CHANNELS[ctype]
    raw = zlib.decompress(bytes(idat))
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            elif kind != 0:
                raise ValueError(f"{path}: row {y} has filter {kind}")
        rows.append(line)
        prev = line
    return w, h, ctype, rows


def rgba(png):
    w, h, ctype, rows = png
    out = []
    for row in rows:
        px = []
        for x in range(w):
            if ctype == 6:
                px.append(tuple(row[4 * x:4 * x + 4]))
            elif ctype == 2:
                px.append(tuple(row[3 * x:3 * x + 3]) + (255,))
            elif ctype == 4:
                px.append((row[2 * x],) * 3 + (row[2 * x + 1],))
            else:
                px.append((row[x],) * 3 + (255,))
        out.append(px)
    return out


def same(a_path, b_path):
    a, b = read_png(a_path), read_png(b_path)
    if a[:2] != b[:2]:
        print(f"sizes differ: {a[0]}x{a[1]} and {b[0]}x{b[1]}")
        return 1
    pa, pb = rgba(a), rgba(b)
    diff = [(x, y) for y in range(a[1]) for x in range(a[0]) if pa[y][x] != pb[y][x]]
    if diff:
        x, y = diff[0]
        print(f"{len(diff)} of {a[0] * a[1]} pixels differ, the first at ({x}, {y}): {pa[y][x]} and {pb[y][x]}")
        return 1
    print(f"{a[0]}x{a[1]}, every pixel the same")
    return 0


def sizes(folder, wanted):
    bad = []
    for n in wanted:
        path = os.path.join(folder, f"{n}x{n}", "apps", "tangent.png")
        try:
            w, h, _, _ = read_png(path)
            if (w, h) != (n, n):
                bad.append(f"{path} is {w}x{h}")
        except (OSError, ValueError) as e:
            bad.append(str(e))
    for b in bad:
        print(b)
    return 1 if bad else 0


def main(argv):
    if len(argv) == 4 and argv[1] == "same":
        return same(argv[2], argv[3])
    if len(argv) >= 4 and argv[1] == "sizes":
        return sizes(argv[2], [int(n) for n in argv[3:]])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
