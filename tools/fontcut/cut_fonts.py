#!/usr/bin/env python3
"""Cuts the Japanese face down to the characters the game can draw.

  cut_fonts.py glyphs --root SRC --out FILE
      Writes every character of the asset texts and of the string literals in the game's
      sources, plus the ranges below, to FILE (UTF-8). FILE is rewritten only when the set
      changes, so the cut below does not re-run after every source edit.
  cut_fonts.py cut --family NAME --style STYLE --glyphs FILE --out FONT [--pyftsubset EXE]
      Finds the face through fontconfig (file and collection index), and cuts it.

The whole face is 19-20 MB a weight; the cut is a few hundred kilobytes.
"""
import argparse
import os
import subprocess
import sys

# What players type at run time (names, numbers): printable ASCII, Latin-1, CJK punctuation,
# both kana blocks and their extension, and the full- and half-width forms.
RANGES = [
    (0x20, 0x7E),
    (0xA0, 0xFF),
    (0x3000, 0x303F),
    (0x3040, 0x309F),
    (0x30A0, 0x30FF),
    (0x31F0, 0x31FF),
    (0xFF00, 0xFFEF),
]

# Game sources live under the root, except these top folders, which draw nothing.
SKIP_TOP = {"tests", "bench", "tools", "docs", "packaging", "scripts", "web"}


def literal_text(src):
    """The contents of the string and character literals of C++ source text."""
    out = []
    i, n = 0, len(src)
    while i < n:
        c = src[i]
        if src.startswith("//", i):
            j = src.find("\n", i)
            i = n if j < 0 else j
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c.isdigit() and (i == 0 or not (src[i - 1].isalnum() or src[i - 1] == "_")):
            # A number may hold digit separators (1'000), which are no character literal.
            i += 1
            while i < n and (src[i].isalnum() or src[i] in "_.'"):
                i += 1
        elif c == "R" and src.startswith('R"', i):
            open_paren = src.find("(", i + 2)
            if open_paren < 0:
                break
            close = ")" + src[i + 2 : open_paren] + '"'
            j = src.find(close, open_paren + 1)
            j = n if j < 0 else j
            out.append(src[open_paren + 1 : j])
            i = j + len(close)
        elif c in "\"'":
            j = i + 1
            while j < n and src[j] != c and src[j] != "\n":
                j += 2 if src[j] == "\\" else 1
            out.append(src[i + 1 : j])
            i = j + 1
        elif c.isalnum() or c == "_":
            # Skip whole identifiers, so a u8 or L prefix is never read as anything else.
            j = i + 1
            while j < n and (src[j].isalnum() or src[j] == "_"):
                j += 1
            raw_prefix = src[i:j] in ("R", "u8R", "uR", "UR", "LR") and src.startswith('"', j)
            i = j - 1 if raw_prefix else j
        else:
            i += 1
    return "".join(out)


def game_chars(root):
    chars = set()
    for folder, dirs, files in os.walk(os.path.join(root, "assets")):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(".txt"):
                with open(os.path.join(folder, name), encoding="utf-8-sig") as f:
                    chars.update(f.read())
    for top in sorted(os.listdir(root)):
        path = os.path.join(root, top)
        if top in SKIP_TOP or top.startswith((".", "build")) or not os.path.isdir(path):
            continue
        if top == "assets" or os.path.exists(os.path.join(path, "CMakeCache.txt")):
            continue
        for folder, dirs, files in os.walk(path):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        chars.update(literal_text(f.read()))
    for lo, hi in RANGES:
        chars.update(chr(c) for c in range(lo, hi + 1))
    return {c for c in chars if ord(c) >= 0x20 and not 0x7F <= ord(c) < 0xA0}


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def locate(family, style):
    """The file and collection index fontconfig gives for a family and style."""
    fmt = "%{file}\\n%{index}\\n%{family}\\n%{style}\\n"
    try:
        answer = subprocess.run(["fc-match", "-f", fmt, f"{family}:style={style}"],
                                capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        sys.exit(f"cut_fonts: fc-match failed ({e}); install fontconfig")
    lines = answer.split("\n")
    if len(lines) < 4 or family not in lines[2].split(",") or style not in lines[3].split(","):
        sys.exit(f'cut_fonts: fontconfig has no "{family}" {style} (it offered '
                 f'{lines[2:4]}); install fonts-noto-cjk')
    return lines[0], int(lines[1] or 0)


def main():
    p = argparse.ArgumentParser()
    sub = p.add_subparsers(dest="what", required=True)
    g = sub.add_parser("glyphs")
    g.add_argument("--root", required=True)
    g.add_argument("--out", required=True)
    c = sub.add_parser("cut")
    c.add_argument("--family", required=True)
    c.add_argument("--style", required=True)
    c.add_argument("--glyphs", required=True)
    c.add_argument("--out", required=True)
    c.add_argument("--pyftsubset", default="pyftsubset")
    a = p.parse_args()

    if a.what == "glyphs":
        chars = sorted(game_chars(a.root))
        # One character a line keeps the file readable and its changes small.
        write_if_changed(a.out, "".join(ch + "\n" for ch in chars if ch != "\n"))
        return
    path, index = locate(a.family, a.style)
    with open(a.glyphs, encoding="utf-8") as f:
        unicodes = sorted({ord(ch) for ch in f.read() if ch != "\n"})
    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    tmp = a.out + ".tmp"
    cmd = [a.pyftsubset, path, f"--font-number={index}",
           "--unicodes=" + ",".join(f"U+{u:04X}" for u in unicodes),
           # The subsetter's default features are those a shaper applies unasked (kerning,
           # ligatures, local forms, composition), which is all our text layout asks for.
           "--name-IDs=*", "--name-languages=*", "--notdef-outline",
           "--output-file=" + tmp]
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"cut_fonts: cutting {path} #{index} failed:\n{r.stderr}")
    os.replace(tmp, a.out)


if __name__ == "__main__":
    main()
