// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace stage {

// What an edge of the drawing area does to an automatic advance.
enum class BoundaryMode {
    // Crossing an edge never stops it; leaving the area entirely stops it only when it has neither a
    // distance limit nor a time limit.
    StopWhenGoneUnlessLimited,
    // Stops at the step that crossed an edge or left the area entirely.
    StopAtEdge,
    // Stops only at the step that left the area entirely.
    StopWhenGone,
};

// An automatic advance (自动前进): every interval the sprite moves step pixels along its angle, until one
// of the stop rules applies. Written with designated initialisers, so a call says what each value is:
//   stage.autoAdvance(id, {.step = 10, .intervalMs = 500, .stopOnCollision = true,
//                          .boundary = BoundaryMode::StopAtEdge});
struct AdvancePlan {
    int step = 0; // pixels per step along the sprite's angle
    int intervalMs = 0; // between steps; 0 or less: a step at every tick
    int distanceLimit = 0; // pixels travelled; 0 or less: none
    int timeLimitMs = 0; // since the advance began; 0 or less: none
    bool stopOnCollision = false; // stop at a step that found a collision partner, reported or not
    BoundaryMode boundary = BoundaryMode::StopWhenGoneUnlessLimited;
    bool removeWhenStopped = false; // remove the sprite once the stop has been announced
};

} // namespace stage
