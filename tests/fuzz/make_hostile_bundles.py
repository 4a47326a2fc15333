#!/usr/bin/env python3
"""Writes the hostile asset bundles of tests/fuzz/corpus/asset_bundle/hostile-*.zip.

Each is a zip archive an attacker could hand the game as a bundle: names that step out of
their folder or start at a root, links, names with a NUL or a line feed, bad CRCs, entries
that lie about their size, and bombs. They seed the bundle fuzz target's corpus, and the
bundle tests load each one and check the refusal it must get.

The archives are laid out here byte by byte (local headers, central directory, end record),
because the faults are exactly what a well-behaved zip library refuses to write.

  python3 tests/fuzz/make_hostile_bundles.py [OUT_DIR]   # default: the corpus folder
"""
import os
import struct
import sys
import zlib

STORE, DEFLATE = 0, 8
UNIX = 3  # "made by" system whose external attributes carry a Unix mode
S_IFLNK, S_IFREG = 0o120000, 0o100000


class Entry:
    def __init__(self, name, data, method=DEFLATE, declared_size=None, crc=None, mode=S_IFREG | 0o644):
        self.name = name.encode("utf-8") if isinstance(name, str) else name
        self.data = data
        self.method = method
        self.declared_size = len(data) if declared_size is None else declared_size
        self.crc = zlib.crc32(data) if crc is None else crc
        self.mode = mode


def compress(data, method):
    if method == STORE:
        return data
    c = zlib.compressobj(9, zlib.DEFLATED, -15)  # raw deflate, as zip keeps it
    return c.compress(data) + c.flush()


def archive(entries):
    out, central = bytearray(), bytearray()
    for e in entries:
        packed = compress(e.data, e.method)
        offset = len(out)
        out += struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0x0800, e.method, 0, 0x21,
                           e.crc, len(packed), e.declared_size, len(e.name), 0)
        out += e.name + packed
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, (UNIX << 8) | 20, 20, 0x0800,
                               e.method, 0, 0x21, e.crc, len(packed), e.declared_size,
                               len(e.name), 0, 0, 0, 0, e.mode << 16, offset)
        central += e.name
    start = len(out)
    out += central
    out += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(entries), len(entries), len(central), start, 0)
    return bytes(out)


MIB = 1 << 20
HOSTILE = {
    "parent-step": [Entry("../../escape.txt", b"x")],
    "parent-step-backslash": [Entry("maps\\..\\..\\escape.txt", b"x")],
    "parent-step-inside": [Entry("maps/../../escape.txt", b"x")],
    "absolute": [Entry("/etc/passwd", b"x")],
    "backslash-root": [Entry("\\Windows\\system.ini", b"x")],
    "drive-letter": [Entry("C:/autoexec.bat", b"x")],
    "drive-letter-relative": [Entry("c:autoexec.bat", b"x")],
    "symlink": [Entry("Sound/hit.ogg", b"/etc/passwd", method=STORE, mode=S_IFLNK | 0o777)],
    "nul-in-name": [Entry(b"ok.txt\x00../../escape.txt", b"x")],
    "newline-in-name": [Entry("a\nb.txt", b"x")],
    "duplicate-after-normalising": [Entry("maps/map1.json", b"{}"), Entry("./maps//map1.json", b"{}")],
    # One byte flipped after the CRC was taken.
    "bad-crc": [Entry("maps/map1.json", b'{"objs": []}', method=STORE, crc=zlib.crc32(b'{"objs": [}}'))],
    # Declares 5 bytes and holds 10 MiB: a reader that trusts the size cuts it silently.
    "size-lie": [Entry("Sound/hit.ogg", bytes(10 * MIB), declared_size=5)],
    # Entries that claim 100 MiB between them (and hold a few bytes): refused from the sizes.
    "declared-bomb": [Entry("big%d.bin" % i, b"tiny", declared_size=20 * MIB, method=STORE) for i in range(5)],
    # Many entries, each well within the cap and honest, that together unpack past it.
    "many-small": [Entry("part%02d.bin" % i, bytes(4 * MIB)) for i in range(17)],
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "corpus", "asset_bundle")
    os.makedirs(out_dir, exist_ok=True)
    for name, entries in sorted(HOSTILE.items()):
        with open(os.path.join(out_dir, "hostile-%s.zip" % name), "wb") as f:
            f.write(archive(entries))


if __name__ == "__main__":
    main()
