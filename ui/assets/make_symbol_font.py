#!/usr/bin/env python3
"""Builds the "QZX Symbols" font: the few symbol glyphs the windows draw, cut out of DejaVu Sans and renamed."""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "QZX Symbols"
CODE_POINTS = [0x2139, 0x21BB, 0x21C4, 0x25B2, 0x2611, 0x2630, 0x26A0, 0x26A1, 0x2713, 0x2714, 0x2715, 0x2716, 0x2B21]


def main(source, target):
    font = TTFont(source)
    options = subset.Options()
    options.name_IDs = [1, 2, 3, 4, 5, 6]
    options.name_languages = [0x409]
    options.layout_features = []
    options.hinting = False
    options.notdef_outline = True
    options.glyph_names = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=CODE_POINTS)
    subsetter.subset(font)

    # Every name record that names the family must say ours, or the font database files it under DejaVu.
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 16, 21):
            record.string = FAMILY
        elif record.nameID in (4, 18):
            record.string = FAMILY
        elif record.nameID == 6:
            record.string = FAMILY.replace(" ", "")
        elif record.nameID == 3:
            record.string = FAMILY + " subset"
    names.setName(FAMILY, 1, 3, 1, 0x409)
    names.setName("Regular", 2, 3, 1, 0x409)
    names.setName(FAMILY, 4, 3, 1, 0x409)
    names.setName(FAMILY.replace(" ", ""), 6, 3, 1, 0x409)
    font.save(target)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print("usage: make_symbol_font.py SOURCE.ttf TARGET.ttf", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
