#include "app/program_icon.h"

#include <QImage>
#include <QPixmap>

#include <cstddef>
#include <cstdint>
#include <span>

#include "assets/assets.h"

namespace app {

namespace {

std::uint32_t u32le(std::span<const unsigned char> bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

} // namespace

// The icon file is our own: one square image of 32 bits a pixel, BGRA rows from the bottom up, after
// its bitmap header. Its pixels are taken as they lie. Qt's reader would do the same but first loads
// every image plugin of the system (SVG with Qt Svg among them) to ask whether one claims the format.
QImage programIconImage()
{
    const auto ico = assets::programIcon();
    constexpr std::size_t kEntry = 6, kBitmapHeader = 40;
    if (ico.size() < kEntry + 16)
        return {};
    const std::size_t image = u32le(ico, kEntry + 12);
    if (image > ico.size() || ico.size() - image < kBitmapHeader)
        return {};
    const std::uint32_t side = u32le(ico, image + 4);
    const bool layoutIsOurs = u32le(ico, image) == kBitmapHeader && side > 0 && side <= 256
        && u32le(ico, image + 8) == 2 * side && (ico[image + 14] | ico[image + 15] << 8) == 32
        && u32le(ico, image + 16) == 0;
    const std::size_t pixelBytes = std::size_t {side} * side * 4;
    if (!layoutIsOurs || ico.size() - image - kBitmapHeader < pixelBytes)
        return {};
    // Format_ARGB32 keeps each pixel as one little-endian word: B, G, R, A in memory.
    const QImage bottomUp(ico.data() + image + kBitmapHeader, static_cast<int>(side), static_cast<int>(side),
        static_cast<qsizetype>(side) * 4, QImage::Format_ARGB32);
    return bottomUp.mirrored(); // a copy, top row first
}

QIcon programIcon() { return QIcon(QPixmap::fromImage(programIconImage())); }

} // namespace app
