#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

"""Cuts a face down to the characters the program shows, under a family name of its own.

The CJK face is a 5 MB collection. Drawing a caption touches each glyph where it lies in the file,
and the kernel maps in 64 KB around every page a program first reads, so forty scattered
characters kept about 3 MB of the file resident. A subset holding only the characters of our own
texts (and printable ASCII, which the same captions mix in) is a few tens of kilobytes; the
program embeds it and lists it before the system face, which still draws anything else.

usage: subset_font.py FONT FACE_INDEX FAMILY OUTPUT SOURCE... [--required TRANSLATION...]
The characters are every non-ASCII character in the SOURCE files (UTF-8) that the face has. The
TRANSLATION files (Qt Linguist .ts) hold texts the program shows in the player's language: every
character of their translations must be in the face, or the cut fails naming the ones missing.
"""
import sys
from xml.etree import ElementTree

from fontTools import subset
from fontTools.ttLib import TTFont


def characters(sources):
    found = set(range(0x20, 0x7F))
    for source in sources:
        with open(source, encoding="utf-8") as text:
            found.update(ord(c) for c in text.read() if ord(c) > 0x7F)
    return found


def translated_characters(translations):
    found = set()
    for path in translations:
        for element in ElementTree.parse(path).iter("translation"):
            found.update(ord(c) for c in "".join(element.itertext()) if ord(c) > 0x7F)
    return found


def rename(font, family):
    # Family, full name, PostScript name and typographic family: what font matching reads.
    for record in font["name"].names:
        if record.nameID in (1, 4, 16):
            record.string = family
        elif record.nameID == 6:
            record.string = family.replace(" ", "")
        elif record.nameID == 3:
            record.string = family + " subset"


def main(argv):
    if len(argv) < 6:
        sys.exit(__doc__)
    font_path, face_index, family, output, sources = argv[1], int(argv[2]), argv[3], argv[4], argv[5:]
    translations = []
    if "--required" in sources:
        at = sources.index("--required")
        sources, translations = sources[:at], sources[at + 1:]
    font = TTFont(font_path, fontNumber=face_index, lazy=False)
    present = set(font.getBestCmap())
    required = translated_characters(translations)
    missing = sorted(required - present)
    if missing:
        sys.exit("subset_font.py: the face lacks characters the translations show: "
                 + " ".join(f"{chr(c)} (U+{c:04X})" for c in missing))
    wanted = (characters(sources) | required) & present
    options = subset.Options()
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14, 16, 17]  # with the licence (13, 14)
    options.drop_tables += ["FFTM"]  # a font editor's timestamp
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    rename(font, family)
    font.save(output)


if __name__ == "__main__":
    main(sys.argv)
