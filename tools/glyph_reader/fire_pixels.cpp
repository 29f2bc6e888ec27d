// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fire_pixels.h"

#include "red_letters.h"

namespace glyph_reader {

bool isFirePixel(QRgb c) { return qRed(c) > 200 && qGreen(c) >= 80 && qGreen(c) <= 220 && qBlue(c) < 80; }

int countFirePixels(const QImage& shot, QPoint stageOrigin, double scale)
{
    const int side = static_cast<int>(kStageSize * scale);
    int count = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QPoint p = stageOrigin + QPoint(x, y);
            count += shot.valid(p) && isFirePixel(shot.pixel(p)) ? 1 : 0;
        }
    }
    return static_cast<int>(count / (scale * scale));
}

} // namespace glyph_reader
