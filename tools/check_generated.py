#!/usr/bin/env python3
"""Reruns a generator and fails when what it writes differs from what is committed.

Usage: python3 tools/check_generated.py GENERATOR [--list tools/generated.txt]

The generator runs in a copy of the checkout (without build/ and .git), from which the outputs
that tools/generated.txt lists for it are removed first, so a generator that no longer writes a
file fails as surely as one that writes it differently. The checkout itself is never written.
"""
import argparse
import filecmp
import glob
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LIST = os.path.join(ROOT, "tools", "generated.txt")


def read_list(path):
    """generator -> output globs, in the order of the file."""
    entries = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            generator, *outputs = line.split()
            if not outputs:
                sys.exit(f"{path}:{number}: {generator} lists no outputs")
            entries[generator] = outputs
    return entries


def matches(root, patterns):
    """The files under root that the patterns name, relative to root."""
    found = set()
    for pattern in patterns:
        for path in glob.glob(os.path.join(root, pattern)):
            if os.path.isfile(path):
                found.add(os.path.relpath(path, root))
    return found


def copy_checkout(dest):
    def skip(folder, names):
        return [n for n in names if folder == ROOT and (n.startswith("build") or n == ".git")]
    shutil.copytree(ROOT, dest, ignore=skip, symlinks=True)


def check(generator, outputs):
    committed = matches(ROOT, outputs)
    if not committed:
        return [f"nothing committed matches {' '.join(outputs)}"]
    with tempfile.TemporaryDirectory(prefix="tangent-generated-") as tmp:
        copy = os.path.join(tmp, "checkout")
        copy_checkout(copy)
        for rel in matches(copy, outputs):
            os.remove(os.path.join(copy, rel))
        run = subprocess.run([sys.executable, os.path.join(copy, generator)], cwd=copy,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.returncode != 0:
            return [f"{generator} failed with exit code {run.returncode}:\n{run.stdout}"]
        written = matches(copy, outputs)
        faults = [f"{rel}: in the checkout, but the generator no longer writes it" for rel in sorted(committed - written)]
        faults += [f"{rel}: written, but not in the checkout" for rel in sorted(written - committed)]
        faults += [f"{rel}: differs from the checkout's" for rel in sorted(committed & written)
                   if not filecmp.cmp(os.path.join(ROOT, rel), os.path.join(copy, rel), shallow=False)]
        return faults


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("generator")
    ap.add_argument("--list", default=LIST)
    args = ap.parse_args()
    entries = read_list(args.list)
    if args.generator not in entries:
        print(f"{args.generator} is not listed in {args.list}", file=sys.stderr)
        return 2
    faults = check(args.generator, entries[args.generator])
    if faults:
        print(f"{args.generator} does not reproduce what is committed:", file=sys.stderr)
        for fault in faults:
            print(f"  {fault}", file=sys.stderr)
        print(f"Run python3 {args.generator} and commit its outputs with it; a generator must write the "
              "same bytes every time it runs (no clock, no unseeded randomness, no unordered listing).",
              file=sys.stderr)
        return 1
    print(f"{args.generator}: {len(matches(ROOT, entries[args.generator]))} files reproduced byte for byte")
    return 0


if __name__ == "__main__":
    sys.exit(main())
