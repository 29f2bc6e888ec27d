// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPoint>

namespace glyph_reader {

// Counts the orange and yellow pixels (red above 200, green 80 to 220, blue below 80) in the stage whose
// drawing area starts at stageOrigin: the colors of an explosion's fire, which letters, missiles and the
// white ground never have.
// Red above 200, green 80 to 220, blue below 80.
[[nodiscard]] bool isFirePixel(QRgb color);

// On a screen with `scale` screen pixels to a stage pixel the count is given in stage pixels.
[[nodiscard]] int countFirePixels(const QImage& shot, QPoint stageOrigin, double scale);

} // namespace glyph_reader
