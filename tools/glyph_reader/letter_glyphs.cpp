// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "letter_glyphs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace glyph_reader {

std::optional<InkMask> parsePlainPbm(const std::string& text)
{
    // Comments run from '#' to the end of their line.
    std::string plain;
    bool comment = false;
    for (const char c : text) {
        comment = c == '#' || (comment && c != '\n');
        if (!comment)
            plain += c;
    }
    std::istringstream in(plain);
    std::string magic;
    InkMask mask;
    if (!(in >> magic >> mask.width >> mask.height) || magic != "P1" || mask.width <= 0 || mask.height <= 0
        || mask.width > 4096 || mask.height > 4096)
        return std::nullopt;
    mask.ink.reserve(static_cast<std::size_t>(mask.width) * mask.height);
    char c = 0;
    while (mask.ink.size() < static_cast<std::size_t>(mask.width) * mask.height && in >> c) {
        if (c != '0' && c != '1')
            return std::nullopt;
        mask.ink.push_back(c == '1' ? 1 : 0);
    }
    if (mask.ink.size() != static_cast<std::size_t>(mask.width) * mask.height)
        return std::nullopt;
    return mask;
}

std::vector<LetterGlyph> referenceGlyphs(double scale)
{
    // One set for a plain screen and one drawn at twice the resolution for a screen scaled by 2.
    if (scale != 1.0 && scale != 2.0) {
        std::fprintf(stderr, "glyph_reader: no reference glyphs for scale %g (only 1 and 2)\n", scale);
        std::exit(2);
    }
    const std::string folder = std::string(ZORVANE_REFERENCE_GLYPHS) + (scale == 2.0 ? "@2x" : "");
    std::string characters;
    for (char c = '0'; c <= '9'; ++c)
        characters += c;
    for (char c = 'A'; c <= 'Z'; ++c)
        characters += c;

    std::vector<LetterGlyph> glyphs;
    for (const char c : characters) {
        const std::string path = folder + "/" + c + ".pbm";
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        const auto mask = parsePlainPbm(text.str());
        if (!mask) {
            std::fprintf(stderr, "glyph_reader: cannot read the reference glyph %s\n", path.c_str());
            std::exit(2);
        }
        glyphs.push_back({c, cropToInk(*mask)});
    }
    return glyphs;
}

} // namespace glyph_reader
