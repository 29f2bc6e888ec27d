// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>

namespace glyph_reader {

// How many pixels of region (screen pixels from the stage's origin) differ from a copy in which every
// 2 x 2 block, counted from the stage's origin, takes the color of its top-left pixel. A picture drawn at
// half the screen's resolution and doubled gives 0; one drawn at the screen's resolution does not.
[[nodiscard]] int blockDifference(const QImage& shot, QPoint stageOrigin, QRect region);

// A group of connected pixels of one kind on the stage, in screen pixels from the stage's origin.
struct PixelGroup {
    QRect box;
    int pixels = 0;
};

// The 8-connected groups of missile outline pixels (#1C1C22) in the stage of `side` screen pixels.
[[nodiscard]] std::vector<PixelGroup> missileOutlines(const QImage& shot, QPoint stageOrigin, int side);

// The box around every pixel in an explosion's fire colors in the stage; empty when there is none.
[[nodiscard]] PixelGroup fireBox(const QImage& shot, QPoint stageOrigin, int side);

} // namespace glyph_reader
