// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/frame_pacing.h"

#include <algorithm>

namespace ui {

std::optional<std::int64_t> nextWakeMs(const PacingInput& input, int slackMs)
{
    std::optional<std::int64_t> at;
    if (input.unshownChange)
        at = input.nextFrameMs;
    if (input.dueMs) {
        std::int64_t serve = std::max(*input.dueMs, input.nextFrameMs);
        if (input.keepsPaceUntilMs)
            serve = std::min(serve, std::max(*input.dueMs, *input.keepsPaceUntilMs - slackMs));
        at = std::min(at.value_or(serve), serve);
    }
    if (input.answerDueMs)
        at = std::min(at.value_or(*input.answerDueMs), *input.answerDueMs);
    return at;
}

} // namespace ui
