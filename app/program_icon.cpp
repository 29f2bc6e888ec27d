// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program_icon.h"

#include <QImage>
#include <QPixmap>

#include <cstddef>
#include <cstdint>

#include "assets/assets.h"
#include "binary/byte_reader.h"

namespace app {

// The icon file is our own: one square image of 32 bits a pixel, BGRA rows from the bottom up, after
// its bitmap header. Its pixels are taken as they lie. Qt's reader would do the same but first loads
// every image plugin of the system (SVG with Qt Svg among them) to ask whether one claims the format.
QImage programIconImage()
{
    const auto ico = assets::programIcon();
    const binary::ByteReader reader(ico);
    constexpr std::size_t kEntry = 6, kBitmapHeader = 40;
    const std::size_t image = reader.u32leAt(kEntry + 12).value_or(0);
    if (image == 0)
        return {};
    const std::uint32_t side = reader.u32leAt(image + 4).value_or(0);
    const bool layoutIsOurs = reader.u32leAt(image) == kBitmapHeader && side > 0 && side <= 256
        && reader.u32leAt(image + 8) == 2 * side && reader.u16leAt(image + 14) == 32
        && reader.u32leAt(image + 16) == 0u;
    const std::size_t pixelBytes = std::size_t {side} * side * 4;
    if (!layoutIsOurs || !reader.bytesAt(image + kBitmapHeader, pixelBytes))
        return {};
    // Format_ARGB32 keeps each pixel as one little-endian word: B, G, R, A in memory.
    const QImage bottomUp(ico.data() + image + kBitmapHeader, static_cast<int>(side), static_cast<int>(side),
        static_cast<qsizetype>(side) * 4, QImage::Format_ARGB32);
    return bottomUp.mirrored(); // a copy, top row first
}

QIcon programIcon() { return QIcon(QPixmap::fromImage(programIconImage())); }

} // namespace app
