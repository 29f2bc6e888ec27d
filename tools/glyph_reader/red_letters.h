// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include <QImage>
#include <QPoint>

#include "ink_mask.h"

namespace glyph_reader {

// A group of connected pure-red pixels inside one lane of the stage.
struct RedBlob {
    int lane = 0; // 1 to 10
    QPoint topLeft; // screen pixels from the stage's origin to the ink's top-left corner
    InkMask ink; // cropped to the ink, in screen pixels
};

// The stage's lanes as the game lays them out: lane k starts at x = 42 k and a letter is at most 40 wide.
inline constexpr int kLaneCount = 10;
inline constexpr int kLaneWidth = 42;
inline constexpr int kLetterWidth = 40;
inline constexpr int kStageSize = 510;

// Finds the red blobs (letters are drawn in #FF0000 without antialiasing) in every lane of the stage
// whose drawing area starts at stageOrigin in the screenshot, on a screen with `scale` screen pixels to
// a stage pixel. Blobs smaller than minPixels (screen pixels) are dropped.
[[nodiscard]] std::vector<RedBlob> findRedBlobs(const QImage& shot, QPoint stageOrigin, int minPixels, double scale);

} // namespace glyph_reader
