// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "stage/edges.h"
#include "stage/opacity_mask.h"

namespace stage {

// Where a sprite's opaque pixels lie against the drawing area of width x height.
struct EdgeReport {
    bool outOfBounds = false; // no opaque pixel inside the area
    Edges edges; // opaque pixels lie beyond these edges (only when some are inside)
};

// Left and right count only opaque rows inside the area's height, top and bottom only columns inside its width.
[[nodiscard]] EdgeReport checkEdges(const OpacityMask& mask, std::int64_t x, std::int64_t y, int width, int height);

} // namespace stage
