// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stage/detection.h"

namespace stage {

EdgeReport checkEdges(const OpacityMask& mask, std::int64_t x, std::int64_t y, int width, int height)
{
    // The area and the parts beyond each edge, in the image's own coordinates.
    const std::int64_t left = -x, top = -y, right = width - x, bottom = height - y;
    constexpr std::int64_t kFar = std::int64_t {1} << 50;

    EdgeReport report;
    // Most steps leave every opaque pixel well inside the area: the box around them tells at once.
    if (!mask.isEmpty() && x + mask.minX() >= 0 && y + mask.minY() >= 0 && x + mask.maxX() <= width
        && y + mask.maxY() <= height)
        return report;
    if (!mask.anyIn(left, top, right, bottom)) {
        report.outOfBounds = true;
        return report;
    }
    if (mask.anyIn(-kFar, top, left, bottom))
        report.edges |= Edge::Left;
    if (mask.anyIn(left, -kFar, right, top))
        report.edges |= Edge::Top;
    if (mask.anyIn(right, top, kFar, bottom))
        report.edges |= Edge::Right;
    if (mask.anyIn(left, bottom, right, kFar))
        report.edges |= Edge::Bottom;
    return report;
}

} // namespace stage
