"""Dependency-free PNG reading for the package test (tools/png_compare.py).

Reads the 8-bit PNGs that the game and rsvg-convert write; any of the five row filters is
accepted.
"""
import struct
import zlib


CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}  # colour type -> samples per pixel (8-bit, no palette)


def read_png(path):
    """Returns (w, h, bytearray of RGBA) for an 8-bit, non-interlaced grey, RGB, grey-alpha or
    RGBA PNG (the kinds our tools and the game write)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, bytearray(), None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.extend(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise ValueError(f"{path}: no IHDR")
    w, h, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace != 0:
        raise ValueError(f"{path}: only 8-bit non-interlaced grey/RGB/RGBA PNGs are read")
    bpp = CHANNELS[colour]
    raw = zlib.decompress(bytes(idat))
    stride = w * bpp
    out = bytearray(w * 4 * h)
    prev = bytearray(stride)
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
        for x in range(w):
            px = line[x * bpp:(x + 1) * bpp]
            if colour == 6:
                rgba = px
            elif colour == 2:
                rgba = px + b"\xff"
            elif colour == 4:
                rgba = bytes((px[0], px[0], px[0], px[1]))
            else:
                rgba = bytes((px[0], px[0], px[0], 255))
            o = (y * w + x) * 4
            out[o:o + 4] = rgba
        prev = line
    return w, h, out
