#!/usr/bin/env python3
"""Prints every character the game can show, for the web build's font subset.

The game's texts are written in its sources (the text table, the scenes' labels, the names):
every character of src/ that is not plain ASCII is taken, with all printable ASCII, Latin-1, the
common punctuation and arrows, and the CJK punctuation, so numbers, names and symbols typed by the
game always have a glyph. A character missing from the subset is drawn as a replacement by the
game (never as an empty box), but none of the game's own texts may need one.
"""
import pathlib
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
chars = set(chr(c) for c in range(0x20, 0x7F))
chars.update(chr(c) for c in range(0xA0, 0x100))
chars.update(chr(c) for c in range(0x2010, 0x2070))  # dashes, quotes, bullets, ellipsis
chars.update(chr(c) for c in range(0x2190, 0x2200))  # arrows
chars.update(chr(c) for c in range(0x3000, 0x3020))  # CJK punctuation
chars.update(chr(c) for c in range(0xFF01, 0xFF5F))  # full-width forms
for path in sorted((root / "src").rglob("*")):
    if path.suffix not in (".cpp", ".h"):
        continue
    for ch in path.read_text(encoding="utf-8", errors="replace"):
        if ord(ch) > 0x7F and ch != "\ufffd":
            chars.add(ch)
sys.stdout.write("".join(sorted(chars)))
