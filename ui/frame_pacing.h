// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>

namespace ui {

// When the ticker wakes next, from what the stage needs and when the screen may show a new frame.
struct PacingInput {
    std::optional<std::int64_t> dueMs = std::nullopt; // the stage's next due time, if anything is due
    std::optional<std::int64_t> keepsPaceUntilMs = std::nullopt; // the last time a tick keeps every rhythm
    std::int64_t nextFrameMs = 0; // the earliest time the view may repaint again
    bool unshownChange = false; // the stage changed since the view was last told
    // A step or frame of a rhythm due less than a refresh after a key (a shot's first step): served at its
    // time, and shown at once.
    std::optional<std::int64_t> answerDueMs = std::nullopt;
};

// What is due is served with the next frame, so one wake-up moves everything and shows it; but never later
// than slackMs before pace would be lost, and never before it is due. What answers a key is served at its
// time. A change not yet shown waits for the next frame. None: nothing to wake for.
[[nodiscard]] std::optional<std::int64_t> nextWakeMs(const PacingInput& input, int slackMs);

} // namespace ui
