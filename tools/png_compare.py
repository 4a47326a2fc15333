#!/usr/bin/env python3
"""Compares PNGs with the standard library alone, for the package test.

  png_compare.py same A.png B.png            exit 0 when both hold the same pixels
  png_compare.py sizes DIR N...              exit 0 when DIR/<N>x<N>/apps/tangent.png is an
                                             N x N image for every N
Compares decoded pixels, not bytes: two encoders may pack the same image differently.
"""
import os
import sys

from pnglite import read_png  # tools/pnglite.py: our dependency-free PNG reader and writer

def same(a_path, b_path):
    (aw, ah, pa), (bw, bh, pb) = read_png(a_path), read_png(b_path)
    if (aw, ah) != (bw, bh):
        print(f"sizes differ: {aw}x{ah} and {bw}x{bh}")
        return 1
    diff = [i // 4 for i in range(0, len(pa), 4) if pa[i:i + 4] != pb[i:i + 4]]
    if diff:
        x, y = diff[0] % aw, diff[0] // aw
        o = diff[0] * 4
        print(f"{len(diff)} of {aw * ah} pixels differ, the first at ({x}, {y}): {tuple(pa[o:o + 4])} and {tuple(pb[o:o + 4])}")
        return 1
    print(f"{aw}x{ah}, every pixel the same")
    return 0


def sizes(folder, wanted):
    bad = []
    for n in wanted:
        path = os.path.join(folder, f"{n}x{n}", "apps", "tangent.png")
        try:
            w, h, _ = read_png(path)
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
