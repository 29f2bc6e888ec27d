// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ink_mask.h"

namespace glyph_reader {

// One character the game lets fall, and the ink it leaves on the stage.
struct LetterGlyph {
    char character = 0;
    InkMask ink; // cropped to the ink
};

// The 36 falling characters 0-9 and A-Z as committed reference pictures (reference/0.pbm ... Z.pbm,
// plain PBM, 1 = ink, cropped to the ink), drawn once in the letters' font and checked by eye. The
// reader compares what it sees with these and never with the game's own drawing of the day, so a
// fault in that drawing cannot pass unseen. With scale 2 the set drawn at twice the resolution
// (reference@2x/) for a screen scaled by 2; no other scale has a set.
[[nodiscard]] std::vector<LetterGlyph> referenceGlyphs(double scale);

// Reads a plain ("P1") PBM picture; nothing when the text is not one.
[[nodiscard]] std::optional<InkMask> parsePlainPbm(const std::string& text);

} // namespace glyph_reader
