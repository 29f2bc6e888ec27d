// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "block_detail.h"

#include "fire_pixels.h"

namespace glyph_reader {

namespace {

constexpr QRgb kMissileOutline = 0x1C1C22u;

} // namespace

int blockDifference(const QImage& shot, QPoint stageOrigin, QRect region)
{
    int differing = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QPoint p = stageOrigin + QPoint(x, y);
            const QPoint corner = stageOrigin + QPoint(x & ~1, y & ~1);
            if (shot.valid(p) && shot.valid(corner))
                differing += (shot.pixel(p) & 0xFFFFFFu) != (shot.pixel(corner) & 0xFFFFFFu) ? 1 : 0;
        }
    }
    return differing;
}

std::vector<PixelGroup> missileOutlines(const QImage& shot, QPoint stageOrigin, int side)
{
    std::vector<std::uint8_t> outline(static_cast<std::size_t>(side) * side, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QPoint p = stageOrigin + QPoint(x, y);
            outline[static_cast<std::size_t>(y) * side + x]
                = shot.valid(p) && (shot.pixel(p) & 0xFFFFFFu) == kMissileOutline ? 1 : 0;
        }
    std::vector<PixelGroup> groups;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (!outline[static_cast<std::size_t>(y) * side + x])
                continue;
            PixelGroup group {QRect(x, y, 1, 1), 0};
            std::vector<QPoint> pending {{x, y}};
            outline[static_cast<std::size_t>(y) * side + x] = 0;
            while (!pending.empty()) {
                const QPoint p = pending.back();
                pending.pop_back();
                group.box |= QRect(p, QSize(1, 1));
                ++group.pixels;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = p + QPoint(dx, dy);
                        if (q.x() < 0 || q.y() < 0 || q.x() >= side || q.y() >= side)
                            continue;
                        auto& cell = outline[static_cast<std::size_t>(q.y()) * side + q.x()];
                        if (cell) {
                            cell = 0;
                            pending.push_back(q);
                        }
                    }
            }
            groups.push_back(group);
        }
    return groups;
}

PixelGroup fireBox(const QImage& shot, QPoint stageOrigin, int side)
{
    PixelGroup group;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QPoint p = stageOrigin + QPoint(x, y);
            if (shot.valid(p) && isFirePixel(shot.pixel(p))) {
                group.box |= QRect(x, y, 1, 1);
                ++group.pixels;
            }
        }
    return group;
}

} // namespace glyph_reader
