#!/usr/bin/python3
"""tools/web/fonts.py OUT_DIR: the fonts the page bundles, with the table the browser's font
locator reads (OUT_DIR/index.txt: family, bold, italic, file, face index, tab-separated).

Each family the game asks for is looked up with fontconfig on this machine, as the desktop
build does at run time, so both builds draw with the same faces. The CJK faces (19 MB each)
are cut down with fontTools to the characters the game's texts use in its twenty languages,
plus printable ASCII for names and numbers, and
those of the code's own texts."""
import pathlib
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
# The families of platform/render/text/font_registry.cpp, in its fallback order.
FAMILIES = ["Noto Sans", "Bebas Neue", "Noto Sans CJK SC", "Noto Sans CJK KR", "Noto Sans Thai",
            "Noto Sans Arabic", "Noto Naskh Arabic", "Noto Sans Hebrew", "Noto Sans Devanagari",
            "Noto Sans Symbols", "Noto Sans Symbols2"]
CJK = ("Noto Sans CJK SC", "Noto Sans CJK KR")


def match(family, bold):
    pattern = f"{family}:weight={'bold' if bold else 'regular'}:slant=0"
    out = subprocess.run(["fc-match", "-f", "%{file}\t%{index}\t%{family[0]}\t%{weight}", pattern],
                         check=True, capture_output=True, text=True).stdout
    path, index, found, weight = out.split("\t")
    if found.lower() != family.lower():
        sys.exit(f"fonts: fontconfig has no '{family}' (it offers '{found}'); ./dev deps installs the fonts")
    return pathlib.Path(path), int(index), int(weight) >= 180  # FC_WEIGHT_DEMIBOLD


def texts_characters():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    # The texts of the resources, and those the code shows itself (gameplay and debug lines).
    for f in [*(ROOT / "resources").rglob("*"), *(ROOT / "game").rglob("*.cpp")]:
        if f.suffix.lower() in (".xml", ".json", ".txt", ".bytes", ".cpp"):
            chars.update(f.read_text(encoding="utf-8", errors="ignore"))
    return "".join(sorted(c for c in chars if c.isprintable()))


def main():
    out = pathlib.Path(sys.argv[1])
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    text = out / "characters.txt"
    text.write_text(texts_characters(), encoding="utf-8")
    rows, written = [], {}
    for family in FAMILIES:
        for bold in (False, True):
            path, index, is_bold = match(family, bold)
            key = (path, index)
            if key not in written:
                name = f"{path.stem}-{index}{path.suffix if path.suffix != '.ttc' else '.otf'}"
                if family in CJK:
                    subprocess.run(["/usr/bin/python3", "-m", "fontTools.subset", str(path), f"--font-number={index}", f"--text-file={text}",
                                    "--layout-features=*", f"--output-file={out / name}"], check=True)
                else:
                    shutil.copyfile(path, out / name)
                written[key] = name
            rows.append(f"{family}\t{int(is_bold)}\t0\t{written[key]}\t0")
    text.unlink()
    (out / "index.txt").write_text("\n".join(rows) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
