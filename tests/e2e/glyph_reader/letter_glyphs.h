#pragma once

#include <vector>

#include "tests/e2e/glyph_reader/ink_mask.h"

namespace glyph_reader {

// One character the game lets fall, and the ink it leaves on the stage.
struct LetterGlyph {
    char character = 0;
    InkMask ink; // cropped to the ink
};

// The 36 falling characters 0-9 and A-Z, drawn exactly as the game draws its letters on a screen with
// `scale` screen pixels to a stage pixel: the letter template's font through the game's own text
// rasteriser, or at another scale through its drawing at that device pixel ratio. Needs a QApplication.
[[nodiscard]] std::vector<LetterGlyph> letterGlyphs(double scale);

} // namespace glyph_reader
